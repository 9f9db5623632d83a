#!/usr/bin/env bash
# End-to-end test of the 正規表現 page from outside: the program runs under
# Wine in an Xvfb and xdotool drives it as a user would.
#
#   vexal_regex_e2e.sh VEXAL_EXE WORK_DIR
#
# One start of a fresh copy of the program with a file on its command line:
# Ctrl+Tab twice shows the regex page with the focus in its pattern edit; a
# pattern is typed there and, after Tab, a template with a group; a click on
# "変換実行" renames the file on disk by them, and the pass is journaled.
# Screenshots are left in WORK_DIR/screenshots for people.
set -uo pipefail

# shellcheck source=window_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_driver.sh"
read_e2e_arguments "$0" "$@"

readonly OLD_NAME=photo_0042.txt NEW_NAME=pic-42.txt
readonly PATTERN='^photo_0*(\d+)' TEMPLATE='pic-$1'
readonly RENAME_TIMEOUT=10

e2e_name=regex-e2e
scratch=$work_dir/regex-scratch
shots=$work_dir/regex-screenshots
files=$scratch/files

windows_path() { echo "Z:${1//\//\\}"; }

phase_regex_rename() {
    log "Ctrl+Tab twice, type the pattern and the template, click 変換実行"
    wait_for_screen_settled
    local before
    before=$(screen_digest)
    xdotool key ctrl+Tab
    wait_for_screen_settled "$before" || return 1
    before=$(screen_digest)
    xdotool key ctrl+Tab
    wait_for_screen_settled "$before" || return 1
    screenshot 1-regex-page
    # The page's first edit has the focus: typed text goes into the pattern.
    xdotool type --delay 30 "$PATTERN"
    xdotool key Tab
    xdotool type --delay 30 "$TEMPLATE"
    wait_for_screen_settled
    screenshot 2-typed
    click_control EXECUTE_BUTTON
    local tries
    for ((tries = 0; tries < RENAME_TIMEOUT * 10; tries++)); do
        [[ -f "$files/$NEW_NAME" && ! -e "$files/$OLD_NAME" ]] && break
        sleep 0.1
    done
    screenshot 3-renamed
    if [[ -e "$files/$OLD_NAME" || ! -f "$files/$NEW_NAME" ]]; then
        fail "$OLD_NAME was not renamed to $NEW_NAME: $(ls "$files" | tr '\n' ' ')"
        return 1
    fi
    log "renamed $OLD_NAME to $NEW_NAME"
    if ! grep -q $'\tregex' "$scratch/vexal.journal" 2>/dev/null; then
        fail "vexal.journal holds no regex pass"
        return 1
    fi
    log "the journal holds the regex pass"
}

main() {
    prepare_scratch "$files"
    echo data >"$files/$OLD_NAME"

    start_wine_session "$vexal_exe"

    program_arguments=("$(windows_path "$files/$OLD_NAME")")
    run_phases_in_program phase_regex_rename
    finish
}

main
