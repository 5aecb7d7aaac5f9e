#!/usr/bin/env bash
# Instructions per recorded event, counted by callgrind: two runs that record different numbers of
# events into a fresh game, so that start-up and the game's set-up cancel out of the difference.
# Usage: bench/callgrind.sh [path/to/bench_RecordGame] [events of the short run] [events of the long run]
set -euo pipefail
bench=${1:-build/bench/bench/bench_RecordGame}
short=${2:-1000}
long=${3:-5000}
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() {
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.$1" "$bench" --record "$1" \
        >/dev/null 2>"$out/log.$1"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/log.$1"
}
a=$(count "$short")
b=$(count "$long")
echo "instructions: $short events $a, $long events $b"
echo "instructions per event (events $((short + 1))-$long): $(( (b - a) / (long - short) ))"
if [ -n "${KEEP:-}" ]; then cp "$out/callgrind.$long" "$KEEP"; echo "profile of the long run: $KEEP"; fi
