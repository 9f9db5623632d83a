#!/usr/bin/env bash
# Runs a Windows console program under Wine, quickly and many times in a row:
# the end-to-end tests of vexal-cli.exe start it once per case. Unlike
# wine-run.sh it starts no X server (a console program needs none) and keeps
# the prefix's wineserver and services running between calls, so a call
# costs a Wine process start, not a session.
#
#   scripts/wine-console-run.sh PROGRAM.exe [ARGUMENTS...]
#   scripts/wine-console-run.sh --stop PROGRAM.exe     (ends the wineserver)
#
# The state folder is $VEXAL_WINE_CONSOLE_DIR when set, else
# <build dir>/wine-console (a prefix of its own, apart from the GUI tests').
# Standard input, output, error and the exit code are the program's.
set -uo pipefail

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=wine-env.sh
source "$script_dir/wine-env.sh"

stop=0
if [[ "${1:-}" == "--stop" ]]; then
    stop=1
    shift
fi
if (($# == 0)); then
    echo "usage: $0 [--stop] PROGRAM.exe [ARGUMENTS...]" >&2
    exit 2
fi
program=$1
shift

if [[ -n "${VEXAL_WINE_CONSOLE_DIR:-}" ]]; then
    state_dir=$VEXAL_WINE_CONSOLE_DIR
else
    state_dir=$(VEXAL_WINE_DIR= vexal_wine_state_dir "$program")-console || exit 2
fi
mkdir -p "$state_dir"
export WINEPREFIX=$state_dir/prefix
export WINEDEBUG=-all
unset WINEDLLOVERRIDES WINEARCH WINESERVER DISPLAY
# Wine turns the Unix arguments into UTF-16 after the locale's character set.
if [[ "$(locale charmap 2>/dev/null || true)" != "UTF-8" ]]; then
    export LC_ALL=C.UTF-8
fi

if ((stop)); then
    "$VEXAL_WINESERVER" -k 2>/dev/null || true
    exit 0
fi

# The server's socket lives in /tmp/.wine-UID/server-DEV-INODE/ of the prefix.
server_running() {
    [[ -d "$WINEPREFIX" ]] || return 1
    local dev inode
    read -r dev inode < <(stat -c '%d %i' "$WINEPREFIX")
    [[ -S "/tmp/.wine-$(id -u)/server-$(printf '%x' "$dev")-$(printf '%x' "$inode")/socket" ]]
}

# Wine's services inherit the standard streams of the program that starts
# them, and would hold the caller's pipes open: they are started first with
# their streams on /dev/null.
{
    flock 8
    if ! server_running; then
        if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
            "$VEXAL_WINE" wineboot -i </dev/null >"$state_dir/wineboot.log" 2>&1 8>&- || {
                echo "wine-console-run: wineboot -i failed (see $state_dir/wineboot.log)" >&2
                exit 125
            }
            "$VEXAL_WINESERVER" -w 8>&- 2>/dev/null || true
        fi
        "$VEXAL_WINESERVER" -p </dev/null >/dev/null 2>&1 8>&-
        "$VEXAL_WINE" wineboot </dev/null >/dev/null 2>&1 8>&- || exit 125
    fi
} 8>"$state_dir/lock"

exec "$VEXAL_WINE" "$program" "$@"
