#!/usr/bin/env bash
# Installs the Debian packages that the Windows build and its tests need:
# the MinGW-w64 cross compiler (posix threads), Wine, Xvfb, xdotool,
# ImageMagick (screenshots) and a Japanese font for the user interface.
# Only packages that are missing are installed; nothing is asked.
set -euo pipefail

readonly PACKAGES=(
    g++-mingw-w64-x86-64-posix
    wine64
    xvfb
    xdotool
    imagemagick
    fonts-ipafont-gothic
)

is_installed() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null) || return 1
    [[ "$status" == "installed" ]]
}

missing=()
for package in "${PACKAGES[@]}"; do
    is_installed "$package" || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    echo "install-windows-deps: all packages present"
    exit 0
fi

sudo_cmd=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || {
        echo "install-windows-deps: need root or sudo to install: ${missing[*]}" >&2
        exit 1
    }
    sudo_cmd=(sudo)
fi

echo "install-windows-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q -o DPkg::Lock::Timeout=600
"${sudo_cmd[@]}" apt-get install -y -q -o DPkg::Lock::Timeout=600 "${missing[@]}"

for package in "${missing[@]}"; do
    is_installed "$package" || {
        echo "install-windows-deps: $package did not install" >&2
        exit 1
    }
done
