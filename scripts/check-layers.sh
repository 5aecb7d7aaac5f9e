#!/usr/bin/env bash
# Fails when a source includes a header of a subsystem it may not depend on.
# Dependencies point downwards only; the table below is the one rule of the tree.
set -u
cd "$(dirname "$0")/.."
declare -A allowed=(
    [platform]="platform"
    [core]="platform core"
    [persistence]="platform core persistence"
    [model]="platform core persistence model"
    [controls]="platform core controls"
    [databinding]="platform core persistence model controls databinding"
    [app]="platform core persistence model controls databinding app"
    [reports]="platform core persistence model controls databinding app reports"
    [modeltools]="platform core persistence model controls databinding modeltools"
)
status=0
for folder in "${!allowed[@]}"; do
    [ -d "src/$folder" ] || continue
    while IFS= read -r line; do
        file=${line%%:*}
        inc=$(sed -E 's/.*#include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$line")
        [[ "$inc" == *'#include'* ]] && continue
        [ -d "src/$inc" ] || continue
        if [[ " ${allowed[$folder]} " != *" $inc "* ]]; then
            echo "$file: $folder may not include from $inc: ${line#*:}"
            status=1
        fi
    done < <(grep -rn --include='*.h' --include='*.cpp' '#include "' "src/$folder" | sed -E 's/^([^:]+):[0-9]+:/\1:/')
done
[ $status -eq 0 ] && echo "layers: ok"
exit $status
