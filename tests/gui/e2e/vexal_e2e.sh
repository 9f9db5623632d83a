#!/usr/bin/env bash
# End-to-end test of vexal.exe from outside, as a user drives it: the program
# runs under Wine in an Xvfb, xdotool clicks and types into its window, the
# window is closed, and the settings file it wrote is checked.
#
#   vexal_e2e.sh VEXAL_EXE WORK_DIR
#
# Three starts of a fresh copy of the program (so that vexal.ini starts
# absent):
#   1. type a find text and a replacement into the two edits, close with
#      Alt+F4: vexal.ini is UTF-16LE with the FF FE mark and holds both texts;
#   2. start again and quit through the menu (File, Exit): the texts came
#      back from the file and are written again unchanged;
#   3. start again, click into the find edit, press Ctrl+E, close: both texts
#      are empty in the file, the number edits keep their values.
# Screenshots of each start are left in WORK_DIR/screenshots for people.
set -uo pipefail

# shellcheck source=window_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_driver.sh"
read_e2e_arguments "$0" "$@"

readonly FIND_TEXT="e2e検索"
readonly REPLACEMENT="置換後ｶﾅ"

e2e_name=e2e
scratch=$work_dir/scratch
shots=$work_dir/screenshots

# The settings file as UTF-8 text without CR, or nothing when it has no
# UTF-16LE mark.
ini_text() {
    local ini=$scratch/vexal.ini
    [[ "$(head -c 2 "$ini" | od -An -tx1 | tr -d ' \n')" == fffe ]] || return 1
    tail -c +3 "$ini" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r'
}

# ini_value SECTION KEY: the value as written, or the text <absent>.
ini_value() {
    ini_text | awk -v section="[$1]" -v key="$2" '
        /^\[/ { inside = ($0 == section); next }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); found = 1; exit }
        END { if (!found) print "<absent>" }'
}

expect_value() {
    local section=$1 key=$2 expected=$3 actual
    actual=$(ini_value "$section" "$key")
    if [[ "$actual" != "$expected" ]]; then
        fail "[$section] $key is '$actual', expected '$expected'"
    else
        log "[$section] $key = '$actual'"
    fi
}

expect_utf16_file() {
    if [[ ! -f "$scratch/vexal.ini" ]]; then
        fail "vexal.ini was not written beside the program"
        return 1
    fi
    if ! ini_text >/dev/null; then
        fail "vexal.ini does not start with the UTF-16LE mark FF FE: $(head -c 8 "$scratch/vexal.ini" | od -An -tx1)"
        return 1
    fi
}

# The DLLs that only some commands use (the file dialogs, the folder browser,
# the shell) are loaded at their first call, not at the start: Wine maps a
# loaded DLL's file into the program's process.
expect_loaded_later() {
    local dll
    for dll in shell32.dll comdlg32.dll; do
        if grep -qiE "/$dll\$" "/proc/$program_pid/maps"; then
            fail "$dll was loaded at the start"
        fi
    done
}

run_phase_type_and_close() {
    log "start 1: type both texts, close with Alt+F4"
    start_program || return 1
    expect_loaded_later
    click_control FIND_EDIT
    xdotool type --delay 30 "$FIND_TEXT"
    click_control REPLACE_EDIT
    xdotool type --delay 30 "$REPLACEMENT"
    wait_for_screen_settled
    screenshot 1-typed
    xdotool key alt+F4
    wait_for_exit || return 1
    expect_utf16_file || return 1
    expect_value EditString EditFind "$FIND_TEXT"
    expect_value EditString EditAfter "$REPLACEMENT"
}

run_phase_restart_and_exit_by_menu() {
    log "start 2: the texts come back; quit through File, Exit"
    start_program || return 1
    wait_for_screen_settled
    screenshot 2-restored
    # "ﾌｧｲﾙ(&F)" then "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)": the menu must open.
    local before
    before=$(screen_digest)
    xdotool key alt+f
    wait_for_screen_settled "$before" || return 1
    screenshot 2-file-menu
    xdotool key x
    wait_for_exit || return 1
    expect_utf16_file || return 1
    expect_value EditString EditFind "$FIND_TEXT"
    expect_value EditString EditAfter "$REPLACEMENT"
}

run_phase_clear_inputs() {
    log "start 3: Ctrl+E in the find edit clears both texts"
    start_program || return 1
    click_control FIND_EDIT
    # The two texts of start 2 must disappear from the edits.
    local before
    before=$(screen_digest)
    xdotool key ctrl+e
    wait_for_screen_settled "$before" || return 1
    screenshot 3-cleared
    xdotool key alt+F4
    wait_for_exit || return 1
    expect_utf16_file || return 1
    expect_value EditString EditFind ""
    expect_value EditString EditAfter ""
    expect_value EditString EditStartNum 1
    expect_value EditString EditDigitNum 3
}

main() {
    prepare_scratch

    start_wine_session "$vexal_exe"

    local phase
    for phase in run_phase_type_and_close run_phase_restart_and_exit_by_menu run_phase_clear_inputs; do
        if ! $phase || ((failures > 0)); then
            ((failures > 0)) || fail "$phase did not complete"
            screenshot failure
            log "vexal.ini at the failure:"
            ini_text || cat -v "$scratch/vexal.ini" 2>/dev/null
            break
        fi
    done
    finish
}

main
