#!/usr/bin/env bash
# Installs the Debian packages of the named package lists that are not
# installed yet: `ensure-packages.sh native windows` reads
# scripts/native-packages.txt and scripts/windows-packages.txt (one package a
# line; `#` starts a comment). Runs apt-get update once, and only when
# something is missing; waits for the dpkg lock of another installer; nothing
# is asked. Fails when a package did not install.
set -euo pipefail
cd "$(dirname "$0")"

log() { echo "ensure-packages: $*" >&2; }

if (($# == 0)); then
    log "usage: $0 LIST...   (LIST: the NAME of scripts/NAME-packages.txt)"
    exit 2
fi

is_installed() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null) || return 1
    [[ "$status" == "installed" ]]
}

packages=()
for list in "$@"; do
    file="$list-packages.txt"
    if [[ ! -f "$file" ]]; then
        log "no package list scripts/$file"
        exit 2
    fi
    while read -r package; do
        packages+=("$package")
    done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$file")
done

missing=()
for package in "${packages[@]}"; do
    is_installed "$package" || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

sudo_cmd=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || {
        log "need root or sudo to install: ${missing[*]}"
        exit 1
    }
    sudo_cmd=(sudo)
fi

log "installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q -o DPkg::Lock::Timeout=600
"${sudo_cmd[@]}" apt-get install -y -q -o DPkg::Lock::Timeout=600 "${missing[@]}"

for package in "${missing[@]}"; do
    is_installed "$package" || {
        log "$package did not install"
        exit 1
    }
done
