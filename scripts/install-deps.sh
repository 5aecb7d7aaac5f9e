#!/usr/bin/env bash
# Installs the Debian packages Courtlog needs to build, run and test.
# Only what is missing is installed; nothing is asked (works with CI=true and no terminal).
set -euo pipefail

packages=(
    g++ cmake ninja-build ccache make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins
    libxml2-dev libxslt1-dev libzip-dev libxkbcommon-dev libxkbcommon-x11-dev xkb-data
    clang-tidy clang-format git lld python3
    fonts-dejavu fonts-liberation2 fonts-dseg
    qt6-charts-dev libqt6opengl6-dev libpodofo-dev libqrencode-dev
    fop poppler-utils qpdf zbar-tools libreoffice-calc-nogui libreoffice-writer-nogui libreoffice-dev
)
# "install-deps.sh fuzz": also clang and its libFuzzer runtime, which only `make fuzz` uses.
if [ "${1:-}" = fuzz ]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
