#!/usr/bin/env bash
# The Wine environment in which the Windows program and its tests run.
#
# Everything lives in one state folder (normally <build dir>/wine):
#   prefix/   a WINEPREFIX of the project's own, created once and reused;
#   lock      taken for the whole of a session, so that only one session at a
#             time uses the prefix (one wineserver serves one X server only);
#   session/  the files of the running session (Xvfb's display number, logs).
#
# A session is: an X server (an Xvfb of its own on a free display number, or
# the user's display when asked for), the prefix's wineserver kept alive with
# `wineserver -p`, and Wine's background services started once with stdio on
# /dev/null. Started that way, the services do not hold on to the stdout of
# the first program, which would make ctest wait for them.
#
# Sourced:
#   source scripts/wine-env.sh
#   vexal_wine_start STATE_DIR [--user-display]   # exports WINEPREFIX, DISPLAY, ...
#   vexal_wine_run program.exe ...        # in the foreground, or
#   vexal_wine_spawn program.exe ...      # in the background: $VEXAL_WINE_PID
#   vexal_wine_stop
# The session's lock is descriptor 9 of the shell that started it; programs
# must not inherit it (both functions close it for them), or a program left
# running by a killed script would keep the prefix locked.
# Called:
#   scripts/wine-env.sh prefix STATE_DIR   creates or refreshes the prefix only
#   scripts/wine-env.sh shell  STATE_DIR   a shell inside a session (for people)
#   scripts/wine-env.sh stop   STATE_DIR   ends a session left running by a killed run

readonly VEXAL_WINE=/usr/lib/wine/wine64
readonly VEXAL_WINESERVER=/usr/lib/wine/wineserver64
# Bump when the prefix's configuration below changes: existing prefixes are
# then configured again on their next use.
readonly VEXAL_PREFIX_CONFIG_VERSION=4
readonly VEXAL_XVFB_SCREEN=1280x1024x24

_vexal_wine_log() { echo "wine-env: $*" >&2; }

# The registry settings of the prefix, as a regedit file (UTF-16LE with its
# byte-order mark, so that the Japanese font names survive).
#  - Managed=N: without a window manager, every hide or destroy of a managed
#    top-level window waits for an answer that never comes (2 s each).
#  - Font replacements: Wine does not map the Japanese system faces to an
#    installed Japanese font on its own. "MS UI Gothic" (the program's face)
#    and "MS PGothic" are proportional on Windows, so they go to the
#    proportional IPAPGothic, which keeps the labels about as wide as they are
#    there; the monospaced "MS Gothic" goes to IPAGothic. "Batang" (the about
#    box's font) is proportional too and goes to IPAPGothic, which has the
#    kana and kanji of its texts: in the fixed-width IPAGothic they are wider
#    than the box's labels and cut off.
#  - ShowCrashDialog=0: a program that crashes ends with its backtrace on
#    stderr instead of waiting for a click on Wine's crash dialog.
_vexal_prefix_registry() {
    cat <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"MS UI Gothic"="IPAPGothic"
"MS Gothic"="IPAGothic"
"MS PGothic"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
"ＭＳ Ｐゴシック"="IPAPGothic"
"Batang"="IPAPGothic"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
}

# Wine converts file names and arguments with the locale's character set:
# make sure it is UTF-8 so that Japanese names reach the disk unchanged.
_vexal_wine_locale() {
    local charset
    charset=$(locale charmap 2>/dev/null || true)
    if [[ "$charset" != "UTF-8" ]]; then
        export LC_ALL=C.UTF-8
    fi
}

_vexal_start_xvfb() {
    local session=$1
    local display_file=$session/display
    : >"$display_file"
    # -displayfd: Xvfb picks a free display number itself and writes it to
    # the descriptor once it listens, so two starters can never collide.
    Xvfb -displayfd 3 -screen 0 "$VEXAL_XVFB_SCREEN" -nolisten tcp -noreset \
        3>"$display_file" </dev/null >"$session/xvfb.log" 2>&1 9>&- &
    VEXAL_XVFB_PID=$!
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        # The number is complete once its line ends.
        if (($(wc -l <"$display_file") > 0)); then
            export DISPLAY=":$(tr -dc '0-9' <"$display_file")"
            return 0
        fi
        if ! kill -0 "$VEXAL_XVFB_PID" 2>/dev/null; then
            _vexal_wine_log "Xvfb failed to start:"
            cat "$session/xvfb.log" >&2
            VEXAL_XVFB_PID=
            return 1
        fi
        sleep 0.05
    done
    _vexal_wine_log "Xvfb did not report a display within 10 s"
    _vexal_stop_xvfb
    return 1
}

# True while the process runs (a zombie that nobody reaps has ended).
_vexal_process_runs() {
    local state
    state=$(sed -n 's/^[^)]*) \(.\).*/\1/p' "/proc/$1/stat" 2>/dev/null)
    [[ -n "$state" && "$state" != Z ]]
}

_vexal_stop_xvfb() {
    if [[ -n "${VEXAL_XVFB_PID:-}" ]]; then
        kill "$VEXAL_XVFB_PID" 2>/dev/null
        wait "$VEXAL_XVFB_PID" 2>/dev/null
        # The Xvfb of a killed run is no child of this shell, so wait does
        # not wait for it: watch it end instead (it takes a second or so).
        local tries
        for ((tries = 0; tries < 50; tries++)); do
            _vexal_process_runs "$VEXAL_XVFB_PID" || break
            sleep 0.1
        done
        VEXAL_XVFB_PID=
    fi
}

# Creates the prefix when it is missing and (re)writes its configuration when
# it was made by an older version of this script. Needs WINEPREFIX and an X
# display; leaves no wineserver running.
_vexal_ensure_prefix() {
    local stamp=$WINEPREFIX/.vexal-config
    if [[ -f "$stamp" && "$(cat "$stamp")" == "$VEXAL_PREFIX_CONFIG_VERSION" ]]; then
        return 0
    fi
    mkdir -p "$WINEPREFIX"
    _vexal_wine_log "preparing the Wine prefix $WINEPREFIX"
    "$VEXAL_WINE" wineboot -i </dev/null >"$VEXAL_WINE_DIR/session/wineboot.log" 2>&1 9>&- || {
        _vexal_wine_log "wineboot -i failed:"
        cat "$VEXAL_WINE_DIR/session/wineboot.log" >&2
        return 1
    }
    local reg_file=$VEXAL_WINE_DIR/session/prefix.reg
    { printf '\xff\xfe'; _vexal_prefix_registry | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE; } \
        >"$reg_file"
    "$VEXAL_WINE" regedit /S "$(_vexal_windows_path "$reg_file")" </dev/null >/dev/null 2>&1 9>&- || {
        _vexal_wine_log "regedit could not import the prefix settings"
        return 1
    }
    # The registry reaches the prefix's files when the server ends.
    "$VEXAL_WINESERVER" -k 2>/dev/null 9>&- || true
    "$VEXAL_WINESERVER" -w 2>/dev/null 9>&- || true
    if ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg"; then
        _vexal_wine_log "the prefix settings did not reach $WINEPREFIX/user.reg"
        return 1
    fi
    echo "$VEXAL_PREFIX_CONFIG_VERSION" >"$stamp"
}

# A Linux path as Wine sees it (the Z: drive maps the Linux root).
_vexal_windows_path() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

# The state folder for a program of the build: $VEXAL_WINE_DIR when set,
# else <build dir>/wine, the build dir being the nearest folder above the
# program that holds a CMakeCache.txt.
vexal_wine_state_dir() {
    if [[ -n "${VEXAL_WINE_DIR:-}" ]]; then
        echo "$VEXAL_WINE_DIR"
        return 0
    fi
    local dir
    dir=$(cd "$(dirname "$1")" && pwd) || return 1
    while [[ "$dir" != / ]]; do
        if [[ -f "$dir/CMakeCache.txt" ]]; then
            echo "$dir/wine"
            return 0
        fi
        dir=$(dirname "$dir")
    done
    _vexal_wine_log "$1 lies in no build folder; set VEXAL_WINE_DIR"
    return 1
}

# vexal_wine_start STATE_DIR [--user-display]
# Takes the prefix's lock (waiting for another session to end), starts the X
# server and Wine's services, and exports WINEPREFIX, WINEDEBUG, DISPLAY,
# VEXAL_WINE and VEXAL_WINE_DIR for the programs to run.
vexal_wine_start() {
    local state_dir=${1:?state folder}
    local user_display=0
    [[ "${2:-}" == "--user-display" && -n "${DISPLAY:-}" ]] && user_display=1

    mkdir -p "$state_dir"
    VEXAL_WINE_DIR=$(realpath "$state_dir")
    export VEXAL_WINE_DIR VEXAL_WINE
    export WINEPREFIX=$VEXAL_WINE_DIR/prefix
    export WINEDEBUG=-all
    unset WINEDLLOVERRIDES WINEARCH WINESERVER
    _vexal_wine_locale

    exec 9>"$VEXAL_WINE_DIR/lock"
    VEXAL_WINE_LOCKED=1
    if ! flock -n 9; then
        _vexal_wine_log "waiting for another session on $WINEPREFIX"
        flock 9
    fi
    # A session of a run that was killed may have left its server behind; it
    # belongs to an X server that may be gone.
    "$VEXAL_WINESERVER" -k 2>/dev/null 9>&- || true
    "$VEXAL_WINESERVER" -w 2>/dev/null 9>&- || true
    _vexal_kill_stale_xvfb

    mkdir -p "$VEXAL_WINE_DIR/session"
    VEXAL_XVFB_PID=
    if ((user_display == 0)); then
        _vexal_start_xvfb "$VEXAL_WINE_DIR/session" || { _vexal_release_lock; return 1; }
        echo "$VEXAL_XVFB_PID" >"$VEXAL_WINE_DIR/session/xvfb.pid"
    fi
    _vexal_ensure_prefix || { vexal_wine_stop; return 1; }

    "$VEXAL_WINESERVER" -p </dev/null >/dev/null 2>&1 9>&-
    "$VEXAL_WINE" wineboot </dev/null >/dev/null 2>&1 9>&- || {
        _vexal_wine_log "wineboot failed to start Wine's services"
        vexal_wine_stop
        return 1
    }
    return 0
}

# Runs a Windows program in the session; returns its exit code.
vexal_wine_run() {
    "$VEXAL_WINE" "$@" 9>&-
}

# Starts a Windows program in the session in the background and sets
# VEXAL_WINE_PID to its process; it keeps the caller's standard input. (A
# function or subshell put in the background would hold the lock for as long
# as the program runs.)
vexal_wine_spawn() {
    "$VEXAL_WINE" "$@" <&0 9>&- &
    VEXAL_WINE_PID=$!
}

# The Xvfb a session recorded in its pid file, when that process is still an
# Xvfb (a pid of a long-gone session may belong to another program by now).
_vexal_recorded_xvfb() {
    local pid_file=$VEXAL_WINE_DIR/session/xvfb.pid pid
    [[ -f "$pid_file" ]] || return 0
    pid=$(cat "$pid_file")
    if [[ -n "$pid" ]] && [[ "$(cat "/proc/$pid/comm" 2>/dev/null)" == Xvfb ]]; then
        echo "$pid"
    fi
}

_vexal_kill_stale_xvfb() {
    local pid
    pid=$(_vexal_recorded_xvfb)
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    rm -f "$VEXAL_WINE_DIR/session/xvfb.pid"
}

_vexal_release_lock() {
    if [[ -n "${VEXAL_WINE_LOCKED:-}" ]]; then
        flock -u 9 2>/dev/null
        exec 9>&-
        VEXAL_WINE_LOCKED=
    fi
}

# Ends the session: Wine's processes first (they hold the X connection), then
# the X server, then the lock.
vexal_wine_stop() {
    "$VEXAL_WINESERVER" -k 2>/dev/null 9>&- || true
    "$VEXAL_WINESERVER" -w 2>/dev/null 9>&- || true
    _vexal_stop_xvfb
    rm -f "$VEXAL_WINE_DIR/session/xvfb.pid"
    _vexal_release_lock
}

_vexal_wine_env_main() {
    local command=${1:-} state_dir=${2:-}
    if [[ -z "$command" || -z "$state_dir" ]]; then
        echo "usage: $0 prefix|shell|stop STATE_DIR" >&2
        return 2
    fi
    case $command in
        prefix)
            vexal_wine_start "$state_dir" || return 1
            vexal_wine_stop
            ;;
        shell)
            vexal_wine_start "$state_dir" || return 1
            echo "WINEPREFIX=$WINEPREFIX DISPLAY=$DISPLAY; run programs with $VEXAL_WINE" >&2
            "${SHELL:-bash}" 9>&- || true
            vexal_wine_stop
            ;;
        stop)
            mkdir -p "$state_dir"
            VEXAL_WINE_DIR=$(realpath "$state_dir")
            export WINEPREFIX=$VEXAL_WINE_DIR/prefix
            # The killed run's Xvfb is not a child of this shell: take it over
            # from the pid file before the stop removes that file.
            VEXAL_XVFB_PID=$(_vexal_recorded_xvfb)
            vexal_wine_stop
            ;;
        *)
            echo "usage: $0 prefix|shell|stop STATE_DIR" >&2
            return 2
            ;;
    esac
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    set -uo pipefail
    _vexal_wine_env_main "$@"
    exit $?
fi
