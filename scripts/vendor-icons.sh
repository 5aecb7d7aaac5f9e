#!/usr/bin/env bash
# Vendors the icon set: the SVG pictures of the names in resources/icons/mdi/names.txt, the icon font,
# the packages' licence, the name -> code point table and the Qt resource file listing them.
# Run by a developer when names.txt changes, never by the build or the tests; its output is committed.
#   scripts/vendor-icons.sh
# Needs npm. The packages are packed into a temporary folder and removed afterwards. Nothing in the
# output folder changes unless every name was found.
set -euo pipefail

version=7.4.47
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/resources/icons/mdi
names=$out/names.txt
qrc=$root/resources/icons/mdi.qrc
font=materialdesignicons-webfont.ttf

# Names that the set does not hold under that name, with the drawing each one shows instead.
declare -A drawing=(
    [cell_phone]=cellphone
    [dashboard]=view-dashboard
    [file-pdf]=file-pdf-box
    [hand-left]=hand-back-left
    [hand-right]=hand-back-right
    [whole-page]=fit-to-page-outline
    [page-width]=arrow-expand-horizontal
)

fail() {
    echo "vendor-icons: $*" >&2
    exit 1
}

command -v npm >/dev/null || fail "npm is needed"
[ -r "$names" ] || fail "$names is missing"
# One name a line, sorted bytewise and without repeats, so diffs of the list stay readable.
LC_ALL=C sort -c -u "$names" 2>/dev/null || fail "$names is not sorted (LC_ALL=C sort -u) or repeats a name"
if grep -qvE '^[a-z0-9_-]+$' "$names"; then
    fail "$names holds a line that is not an icon name: $(grep -vE '^[a-z0-9_-]+$' "$names" | head -1)"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "Packing @mdi/svg@$version and @mdi/font@$version"
(cd "$tmp" && npm pack --silent "@mdi/svg@$version" "@mdi/font@$version" >/dev/null)
mkdir -p "$tmp/svg" "$tmp/font" "$tmp/stage"
tar -xzf "$tmp/mdi-svg-$version.tgz" -C "$tmp/svg"
tar -xzf "$tmp/mdi-font-$version.tgz" -C "$tmp/font"
svgdir=$tmp/svg/package/svg
fontdir=$tmp/font/package
variables=$fontdir/scss/_variables.scss
[ -d "$svgdir" ] || fail "@mdi/svg@$version has no svg/ folder"
[ -r "$fontdir/fonts/$font" ] || fail "@mdi/font@$version has no fonts/$font"
[ -r "$variables" ] || fail "@mdi/font@$version has no scss/_variables.scss"

# The font's code points, from its stylesheet's icon map: lines of the form   "name": F01C9,
awk -F'"' '/^  "[^"]+": [0-9A-Fa-f]+,?$/ {
    cp = $3; gsub(/[^0-9A-Fa-f]/, "", cp); print $2 "\t" toupper(cp)
}' "$variables" >"$tmp/map.txt"
[ -s "$tmp/map.txt" ] || fail "no code point found in $variables"

missing=()
: >"$tmp/stage/codepoints.txt"
while IFS= read -r name; do
    source=${drawing[$name]:-$name}
    if [ ! -r "$svgdir/$source.svg" ]; then
        missing+=("$name (no $source.svg)")
        continue
    fi
    point=$(awk -F'\t' -v n="$source" '$1 == n { print $2; exit }' "$tmp/map.txt")
    if [ -z "$point" ]; then
        missing+=("$name (no code point for $source)")
        continue
    fi
    cp "$svgdir/$source.svg" "$tmp/stage/$name.svg"
    printf '%s\t%s\n' "$name" "$point" >>"$tmp/stage/codepoints.txt"
done <"$names"
if [ ${#missing[@]} -ne 0 ]; then
    printf 'vendor-icons: not in @mdi/svg or @mdi/font %s:\n' "$version" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi

cp "$fontdir/fonts/$font" "$tmp/stage/$font"
cp "$tmp/svg/package/LICENSE" "$tmp/stage/LICENSE"
if ! cmp -s "$tmp/svg/package/LICENSE" "$fontdir/LICENSE"; then
    cp "$fontdir/LICENSE" "$tmp/stage/LICENSE.font"
fi

# Everything was found: replace the vendored files (a name dropped from the list loses its picture).
find "$out" -maxdepth 1 -type f ! -name names.txt -delete
cp "$tmp/stage/"* "$out/"

{
    echo '<!DOCTYPE RCC>'
    echo '<!-- Written by scripts/vendor-icons.sh from mdi/names.txt: run it again instead of editing. -->'
    echo '<RCC version="1.0">'
    echo '  <qresource prefix="/icons">'
    echo '    <file>mdi/names.txt</file>'
    echo '    <file>mdi/codepoints.txt</file>'
    echo "    <file>mdi/$font</file>"
    while IFS= read -r name; do
        echo "    <file>mdi/$name.svg</file>"
    done <"$names"
    echo '  </qresource>'
    echo '</RCC>'
} >"$qrc"

echo "Vendored $(wc -l <"$names") icons of Material Design Icons $version into ${out#"$root"/}"
