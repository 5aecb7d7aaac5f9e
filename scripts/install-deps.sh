#!/usr/bin/env bash
# Installs the Debian packages Courtlog needs to build, run and test.
# Only what is missing is installed; nothing is asked (works with CI=true and no terminal).
set -euo pipefail

packages=(
    g++ cmake ninja-build ccache make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins
    # Qt's own words (file dialogs, standard buttons) in the scout's language
    qt6-translations-l10n
    # lrelease: the words Qt's translations lack, compiled with the program's data
    qt6-l10n-tools
    libxml2-dev libxslt1-dev libzip-dev libxkbcommon-dev libxkbcommon-x11-dev xkb-data
    clang-tidy clang-format git lld python3
    fonts-dejavu fonts-liberation2 fonts-dseg
    qt6-charts-dev libqt6opengl6-dev libpodofo-dev libqrencode-dev zlib1g-dev
    fop poppler-utils qpdf zbar-tools libreoffice-calc-nogui libreoffice-writer-nogui libreoffice-dev
    # the browser the exported HTML pages are checked in
    chromium
    # the C library's own countries, which the tests run the exports under as a computer there would
    locales
)
# "install-deps.sh fuzz": also clang and its libFuzzer runtime, which only `make fuzz` uses.
if [ "${1:-}" = fuzz ]; then
    packages+=(clang libclang-rt-14-dev)
fi

# The C library's locales of the countries the program is installed for (decimal points and commas),
# which the tests take as a computer there has them.
locales=(en_US.UTF-8 en_GB.UTF-8 it_IT.UTF-8 fr_FR.UTF-8 de_DE.UTF-8 es_ES.UTF-8 pt_PT.UTF-8)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
missing_locales=()
for l in "${locales[@]}"; do
    # locale -a names them "fr_FR.utf8"
    if ! locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8"; then
        missing_locales+=("$l")
    fi
done

[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

# Two of these started side by side (two checkouts, make deps beside make test) take turns: the
# second waits for the first and then finds little or nothing missing.
if [ -z "${COURTLOG_DEPS_LOCKED:-}" ]; then
    exec env COURTLOG_DEPS_LOCKED=1 flock "${TMPDIR:-/tmp}/courtlog-deps.lock" bash "$0" "$@"
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    # Another package manager at work (an automatic upgrade) holds its locks: apt-get waits for dpkg's
    # lock by itself, for up to half an hour; the package lists have no such wait, so their refresh is
    # tried again while another apt holds them.
    wait_minutes=30
    errors=$(mktemp)
    trap 'rm -f "$errors"' EXIT
    for ((second = 0; ; second += 5)); do
        if $SUDO apt-get update -qq 2>"$errors"; then
            break
        fi
        if ! grep -q 'Could not get lock' "$errors" || [ $second -ge $((wait_minutes * 60)) ]; then
            cat "$errors" >&2
            exit 1
        fi
        [ $second -eq 0 ] && echo "Waiting for another package manager to release the package lists..."
        sleep 5
    done
    cat "$errors" >&2
    $SUDO apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=$((wait_minutes * 60)) "${missing[@]}"
fi

if [ ${#missing_locales[@]} -gt 0 ]; then
    echo "Generating the locales: ${missing_locales[*]}"
    for l in "${missing_locales[@]}"; do
        grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    done
    $SUDO locale-gen
fi
