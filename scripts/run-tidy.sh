#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every source under src/ with the compile commands
# of a build folder; any finding fails. Usage: scripts/run-tidy.sh BUILD-DIR [JOBS]
set -uo pipefail
build=${1:?usage: run-tidy.sh BUILD-DIR [JOBS]}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
cd "$(dirname "$0")/.."
if [ ! -f "$build/compile_commands.json" ]; then
    echo "run-tidy: $build/compile_commands.json is missing: configure the build first" >&2
    exit 2
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Each file is checked on its own, so one finding never hides another file's.
git ls-files 'src/*.cpp' | xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet >"$log" 2>&1
status=$?
grep -E '(warning|error): ' "$log" | grep -v ' warnings\? generated' | sort -u
if [ $status -ne 0 ] || grep -qE '(warning|error): ' "$log"; then
    echo "tidy: findings above"
    exit 1
fi
echo "tidy: ok"
