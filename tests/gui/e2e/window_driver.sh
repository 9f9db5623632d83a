# Sourced by the end-to-end tests: drives vexal.exe's main window from outside
# with xdotool, as a user would. The caller sets e2e_name (the prefix of its
# log lines), scratch (where the program copy runs) and shots (screenshots).

# shellcheck source=../../../scripts/wine-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/wine-env.sh"

# Reads the test's two operands: sets vexal_exe and work_dir, or exits with
# the usage line.
read_e2e_arguments() {
    local test_script=$1
    shift
    if (($# != 2)); then
        echo "usage: $test_script VEXAL_EXE WORK_DIR" >&2
        exit 2
    fi
    vexal_exe=$(realpath "$1")
    work_dir=$(realpath -m "$2")
}

# Client area of the small size (a fresh start) and controls in it: x, y,
# width, height in client coordinates.
readonly CLIENT_WIDTH=620 CLIENT_HEIGHT=360
readonly FIND_EDIT=(11 72 170 22)
readonly REPLACE_EDIT=(11 120 170 22)
readonly EXECUTE_BUTTON=(87 318 136 32)
readonly WINDOW_TIMEOUT=30 EXIT_TIMEOUT=20 SCREEN_TIMEOUT=10

failures=0
program_pid=
program_arguments=()

log() { echo "$e2e_name: $*"; }
fail() {
    echo "$e2e_name: FAILED: $*" >&2
    failures=$((failures + 1))
}

screenshot() {
    import -window root "$shots/$1.png" 2>/dev/null || log "could not save screenshot $1"
}

# A checksum of what the screen shows now.
screen_digest() {
    import -window root -depth 8 rgb:- 2>/dev/null | md5sum | cut -d ' ' -f 1
}

# wait_for_screen_settled [BEFORE]: polls the screen until two looks in a row
# show the same picture, that is until the program has drawn what the last
# input made it draw. With BEFORE (a screen_digest taken before the input),
# the settled picture must also differ from it: the input had to show. Fails
# after SCREEN_TIMEOUT when the picture never changed; a picture that never
# holds still (a blinking caret caught every time) is only logged.
wait_for_screen_settled() {
    local before=${1:-} previous current tries
    previous=$(screen_digest)
    for ((tries = 0; tries < SCREEN_TIMEOUT * 10; tries++)); do
        sleep 0.1
        current=$(screen_digest)
        if [[ "$current" == "$previous" && "$current" != "$before" ]]; then
            return 0
        fi
        previous=$current
    done
    if [[ -n "$before" && "$current" == "$before" ]]; then
        fail "the screen did not change within ${SCREEN_TIMEOUT} s"
        screenshot failure-no-change
        return 1
    fi
    log "the screen did not hold still within ${SCREEN_TIMEOUT} s"
}

# start_program [ARGUMENT...]: starts the program copy in the scratch folder
# (with its command-line arguments) and finds its window; sets
# window, client_x and client_y (the client area's origin on the screen).
start_program() {
    vexal_wine_spawn "$scratch/vexal.exe" "$@"
    program_pid=$VEXAL_WINE_PID
    window=$(timeout "$WINDOW_TIMEOUT" xdotool search --sync --onlyvisible --name '^Vexal$' |
        head -1)
    if [[ -z "$window" ]]; then
        fail "no visible window titled Vexal within ${WINDOW_TIMEOUT} s"
        return 1
    fi
    # Wine draws the frame itself (no window manager): the X window is the
    # whole window, the client area lies inside equal left, right and bottom
    # borders, below the caption and the menu bar.
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local border=$(((WIDTH - CLIENT_WIDTH) / 2))
    client_x=$((X + border))
    client_y=$((Y + HEIGHT - CLIENT_HEIGHT - border))
    if ((border < 0 || border > 20 || client_y <= Y)); then
        fail "window of ${WIDTH}x${HEIGHT} does not hold a ${CLIENT_WIDTH}x${CLIENT_HEIGHT} client area"
        return 1
    fi
    log "window $window at $X,$Y ${WIDTH}x${HEIGHT}, client area at $client_x,$client_y"
}

# Clicks the middle of a control given by the name of its client rectangle.
click_control() {
    local -n rect=$1
    xdotool mousemove $((client_x + rect[0] + rect[2] / 2)) $((client_y + rect[1] + rect[3] / 2)) \
        click 1
    wait_for_screen_settled
}

# Waits for the program to end after it was closed; fails when it is still
# running after EXIT_TIMEOUT or ended with a status other than 0 (a crash
# while shutting down, for instance).
wait_for_exit() {
    local tries status
    for ((tries = 0; tries < EXIT_TIMEOUT * 10; tries++)); do
        kill -0 "$program_pid" 2>/dev/null || {
            wait "$program_pid"
            status=$?
            if ((status != 0)); then
                fail "vexal.exe ended with status $status, expected 0"
                screenshot failure-exit-status
                return 1
            fi
            log "vexal.exe ended with status 0"
            return 0
        }
        sleep 0.1
    done
    fail "vexal.exe still runs ${EXIT_TIMEOUT} s after it was closed"
    screenshot failure-still-running
    return 1
}

# Makes a fresh scratch folder holding a copy of the program, the folders
# given and an empty shots folder; exits when there is no program.
prepare_scratch() {
    [[ -f "$vexal_exe" ]] || {
        echo "$e2e_name: no program at $vexal_exe" >&2
        exit 2
    }
    rm -rf "$scratch" "$shots"
    mkdir -p "$scratch" "$shots" "$@"
    cp "$vexal_exe" "$scratch/vexal.exe"
}

# Starts the program (with the arguments of the array program_arguments, if
# the caller set it), runs the phases given (functions) in turn until one
# fails or a check fails, then closes the window and waits for the program
# to end. A failure leaves a screenshot.
run_phases_in_program() {
    start_program "${program_arguments[@]}" || return
    local phase
    for phase in "$@"; do
        if ! $phase || ((failures > 0)); then
            ((failures > 0)) || fail "$phase did not complete"
            screenshot failure
            break
        fi
    done
    xdotool key --window "$window" alt+F4 2>/dev/null
    wait_for_exit || kill "$program_pid" 2>/dev/null
}

# start_wine_session VEXAL_EXE: a Wine session of its own in an Xvfb, ended
# on an interrupt.
start_wine_session() {
    local state_dir
    state_dir=$(vexal_wine_state_dir "$1") || exit 2
    vexal_wine_start "$state_dir" || exit 125
    trap 'vexal_wine_stop; exit 130' INT
    trap 'vexal_wine_stop; exit 143' TERM HUP
}

# Ends the session and the test: exit 1 when a check failed.
finish() {
    vexal_wine_stop
    log "screenshots in $shots"
    if ((failures > 0)); then
        echo "$e2e_name: $failures check(s) failed" >&2
        exit 1
    fi
    log "passed"
}
