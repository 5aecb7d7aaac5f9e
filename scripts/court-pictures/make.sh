#!/bin/sh
# Rebuilds the court pictures and shot symbols of data/Images from CourtPictures.cpp.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -fPIC -o "$out/court-pictures" "$here/CourtPictures.cpp" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$out/court-pictures" "$root/data/Images"
