#!/usr/bin/env bash
# Runs a Windows console program under Wine, quickly and many times in a row:
# the end-to-end tests of vexal-cli.exe start it once per case. Unlike
# wine-run.sh it starts no X server (a console program needs none) and keeps
# the prefix's wineserver and services running between calls, so a call
# costs a Wine process start, not a session.
#
#   scripts/wine-console-run.sh PROGRAM.exe [ARGUMENTS...]
#   scripts/wine-console-run.sh --stop PROGRAM.exe     (ends the wineserver
#                                                       and waits for it)
#
# The state folder is $VEXAL_WINE_CONSOLE_DIR when set, else
# <build dir>/wine-console (a prefix of its own, apart from the GUI tests').
# Standard input, output, error and the exit code are the program's. When
# Wine itself cannot be started the runner says why on stderr and exits with
# 125. Every start of Wine's server and services is a line of
# <state>/starts.log; the output of the last one is <state>/wineboot.log.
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
# Wine turns the Unix arguments into UTF-16 after the locale's character set:
# where that is not UTF-8 (the locale asked for is not installed, say
# ja_JP.UTF-8), the characters come from C.UTF-8, while the language the
# caller asked for still reaches the program as LC_MESSAGES (the first of
# LC_ALL, LC_MESSAGES and LANG that is set, as the program weighs them).
# A caller may hand its LC_ALL over as VEXAL_RUNNER_LC_ALL (the tests do):
# bash warns on stderr, in the program's diagnostics, of an LC_ALL it cannot
# load, when it starts and at every assignment, so the variables are set by
# env(1) for Wine alone.
if [[ -n "${VEXAL_RUNNER_LC_ALL+set}" ]]; then
    caller_lc_all=$VEXAL_RUNNER_LC_ALL
else
    caller_lc_all=${LC_ALL-}
fi
locale_settings=(-u VEXAL_RUNNER_LC_ALL -u LC_ALL)
charmap=$(env -u LC_ALL ${caller_lc_all:+LC_ALL="$caller_lc_all"} locale charmap 2>/dev/null || true)
if [[ "$charmap" != "UTF-8" ]]; then
    messages=${caller_lc_all:-${LC_MESSAGES:-${LANG:-}}}
    locale_settings+=(LC_CTYPE=C.UTF-8)
    if [[ -n "$messages" ]]; then
        locale_settings+=("LC_MESSAGES=$messages")
    fi
elif [[ -n "$caller_lc_all" ]]; then
    locale_settings+=("LC_ALL=$caller_lc_all")
fi

readonly RUNNER_FAILED=125
# A start that fails is tried once more from a stopped server.
readonly START_ATTEMPTS=2

# True while the prefix's server runs. `wineserver -k0` sends it signal 0:
# Wine finds its own socket, wherever this build of Wine keeps it (upstream
# under /tmp/.wine-UID, Debian's under a /tmp/wine-XXXXXX folder that the
# prefix names). A check that misses the server would start the services
# again for every call, each start one more chance to fail.
server_running() {
    [[ -d "$WINEPREFIX" ]] && "$VEXAL_WINESERVER" -k0 2>/dev/null 8>&-
}

note_start() { echo "$(date '+%F %T') $*" >>"$state_dir/starts.log"; }

stop_server() {
    "$VEXAL_WINESERVER" -k 2>/dev/null 8>&- || true
    "$VEXAL_WINESERVER" -w 2>/dev/null 8>&- || true
}

# Creates the prefix when it has none yet; Wine's server exits after it.
create_prefix() {
    [[ -f "$WINEPREFIX/system.reg" ]] && return 0
    note_start "creating the prefix"
    "$VEXAL_WINE" wineboot -i </dev/null >"$state_dir/wineboot.log" 2>&1 8>&- || return 1
    "$VEXAL_WINESERVER" -w 2>/dev/null 8>&- || true
}

# Wine's services inherit the standard streams of the program that starts
# them, and would hold the caller's pipes open: they are started first with
# their streams on /dev/null, under a server that outlives every program.
start_services() {
    "$VEXAL_WINESERVER" -p </dev/null >/dev/null 2>&1 8>&-
    "$VEXAL_WINE" wineboot </dev/null >"$state_dir/wineboot.log" 2>&1 8>&-
}

start_wine() {
    local attempt
    for ((attempt = 1; attempt <= START_ATTEMPTS; attempt++)); do
        note_start "starting the server and services (attempt $attempt)"
        if create_prefix && start_services && server_running; then
            return 0
        fi
        note_start "the start failed: $(tail -n 3 "$state_dir/wineboot.log" 2>/dev/null | tr '\n' ' ')"
        stop_server
    done
    echo "wine-console-run: Wine's server and services did not start in $WINEPREFIX" \
        "(see $state_dir/wineboot.log and $state_dir/starts.log)" >&2
    return 1
}

# Waits for the server to end, so that the next call never meets it dying.
if ((stop)); then
    stop_server
    exit 0
fi

{
    flock 8
    if ! server_running; then
        start_wine || exit "$RUNNER_FAILED"
    fi
} 8>"$state_dir/lock"

exec env "${locale_settings[@]}" "$VEXAL_WINE" "$program" "$@"
