#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every source under src/ with the compile commands
# of a build folder; any finding fails. The sources that share a compile command are checked in
# batches (scripts/tidy_batches.py says how). Usage: scripts/run-tidy.sh BUILD-DIR [JOBS]
set -uo pipefail
build=${1:?usage: run-tidy.sh BUILD-DIR [JOBS]}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
cd "$(dirname "$0")/.."
if [ ! -f "$build/compile_commands.json" ]; then
    echo "run-tidy: $build/compile_commands.json is missing: configure the build first" >&2
    exit 2
fi
exec python3 scripts/tidy_batches.py "$build" "$jobs"
