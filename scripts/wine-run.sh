#!/usr/bin/env bash
# Runs one Windows program under Wine, in a session of its own (see
# wine-env.sh), and returns the program's exit code. This is the build's
# cross-compiling emulator: ctest runs every test .exe through it.
#
#   scripts/wine-run.sh [--user-display] PROGRAM.exe [ARGUMENTS...]
#
# The Wine state folder is $VEXAL_WINE_DIR when set, else <build dir>/wine,
# the build dir being the nearest folder above the program that holds a
# CMakeCache.txt. --user-display runs on $DISPLAY instead of an Xvfb.
set -uo pipefail

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=wine-env.sh
source "$script_dir/wine-env.sh"

display_mode=
if [[ "${1:-}" == "--user-display" ]]; then
    display_mode=--user-display
    shift
fi
if (($# == 0)); then
    echo "usage: $0 [--user-display] PROGRAM.exe [ARGUMENTS...]" >&2
    exit 2
fi
program=$1
shift
if [[ ! -f "$program" ]]; then
    echo "wine-run: no such program: $program" >&2
    exit 2
fi

state_dir=$(vexal_wine_state_dir "$program") || exit 2

vexal_wine_start "$state_dir" $display_mode || exit 125
# An interrupted run still ends its session (stopping the wineserver ends the
# program too). The program runs in the background so that the traps fire at
# once rather than when it ends.
trap 'vexal_wine_stop; exit 130' INT
trap 'vexal_wine_stop; exit 143' TERM HUP

vexal_wine_spawn "$program" "$@"
wait "$VEXAL_WINE_PID"
status=$?
vexal_wine_stop
exit $status
