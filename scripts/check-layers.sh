#!/usr/bin/env bash
# Fails when a source includes a header of a subsystem it may not depend on.
# Dependencies point downwards only; the table below is the one rule of the tree.
# One grep reads every include line and one awk pass judges them all.
set -u
cd "$(dirname "$0")/.."
rules='
platform: platform
core: platform core
persistence: platform core persistence
model: platform core persistence model
controls: platform core controls
databinding: platform core persistence model controls databinding
app: platform core persistence model controls databinding app
reports: platform core persistence model controls databinding app reports
modeltools: platform core persistence model controls databinding modeltools
'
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
