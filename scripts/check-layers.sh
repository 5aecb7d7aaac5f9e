#!/usr/bin/env bash
# Fails when a source includes a header of a subsystem it may not depend on, or, inside a subsystem
# grouped into rooms (src/persistence/stream/...), a header of a room it may not depend on.
# Dependencies point downwards only. The rules come from the build, which writes them from the
# subsystem and room declarations (one line "folder: folders it may include from" each, a room's
# folder being "subsystem/room"):
#   scripts/check-layers.sh build/test/layers.txt [SOURCE-ROOT]
# One grep reads every include line and one awk pass judges them all.
set -u
if [ $# -lt 1 ] || [ $# -gt 2 ] || [ ! -r "$1" ]; then
    echo "usage: check-layers.sh RULES-FILE [SOURCE-ROOT] (the build writes the rules as layers.txt)" >&2
    exit 2
fi
rules=$(cat "$1")
cd "${2:-$(dirname "$0")/..}" || exit 2
subsystems=$(find src -mindepth 1 -maxdepth 1 -type d -printf '%f\n')
grep -rn --include='*.h' --include='*.cpp' '#include[[:space:]]*"[^/"]*/' src |
    awk -v rules="$rules" -v subsystems="$subsystems" '
        # The folder a path belongs to: its room when its subsystem declares that room, else its subsystem.
        function folderOf(path,    parts) {
            split(path, parts, "/")
            return ((parts[1] "/" parts[2]) in known) ? parts[1] "/" parts[2] : parts[1]
        }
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
            path = file; sub(/^src\//, "", path)
            folder = folderOf(path)
            top = folder; sub(/\/.*/, "", top)
            if (!(top in known)) next
            text = $0; sub(/^[^:]*:[0-9]+:/, "", text)
            inc = text; sub(/.*#include[[:space:]]*"/, "", inc); sub(/".*/, "", inc)
            target = folderOf(inc)
            incTop = target; sub(/\/.*/, "", incTop)
            if (!(incTop in present)) next
            # Between subsystems the subsystem rules hold; inside one, the room rules (when both ends
            # sit in rooms).
            if (incTop != top) { folder = top; target = incTop }
            else if (folder == top || target == incTop) next
            if (!((folder " " target) in allowed)) {
                print file ": " folder " may not include from " target ": " text
                status = 1
            }
        }
        END {
            if (status == 0) print "layers: ok"
            exit status
        }'
