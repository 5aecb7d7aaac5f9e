#!/usr/bin/env bash
# Fails when a source includes a header of a subsystem it may not depend on.
# Dependencies point downwards only. The rules come from the build, which writes them from the
# subsystem declarations (one line "folder: folders it may include from" per subsystem):
#   scripts/check-layers.sh build/test/layers.txt
# One grep reads every include line and one awk pass judges them all.
set -u
if [ $# -ne 1 ] || [ ! -r "$1" ]; then
    echo "usage: check-layers.sh RULES-FILE (the build writes it as layers.txt)" >&2
    exit 2
fi
rules=$(cat "$1")
cd "$(dirname "$0")/.."
subsystems=$(find src -mindepth 1 -maxdepth 1 -type d -printf '%f\n')
grep -rn --include='*.h' --include='*.cpp' '#include[[:space:]]*"[^/"]*/' src |
    awk -v rules="$rules" -v subsystems="$subsystems" '
        BEGIN {
            n = split(rules, lines, "\n")
            for (i = 1; i <= n; i++) {
                if (split(lines[i], parts, ":") < 2) continue
                m = split(parts[2], deps, " ")
                for (j = 1; j <= m; j++) allowed[parts[1] " " deps[j]] = 1
                known[parts[1]] = 1
            }
            n = split(subsystems, dirs, "\n")
            for (i = 1; i <= n; i++) present[dirs[i]] = 1
            status = 0
        }
        {
            file = $0; sub(/:.*/, "", file)
            split(file, path, "/")
            folder = path[2]
            if (!(folder in known)) next
            text = $0; sub(/^[^:]*:[0-9]+:/, "", text)
            inc = text; sub(/.*#include[[:space:]]*"/, "", inc); sub(/\/.*/, "", inc)
            if (!(inc in present)) next
            if (!((folder " " inc) in allowed)) {
                print file ": " folder " may not include from " inc ": " text
                status = 1
            }
        }
        END {
            if (status == 0) print "layers: ok"
            exit status
        }'
