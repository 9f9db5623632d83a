#!/usr/bin/env bash
# End-to-end test of the list commands of vexal.exe from outside: the program
# runs under Wine in an Xvfb and xdotool drives it as a user would.
#
#   vexal_list_e2e.sh VEXAL_EXE WORK_DIR
#
# One start of a fresh copy of the program:
#   1. Ctrl+O opens "ファイルをリストに追加"; the folder of two files is typed,
#      then both names in the form "a" "b";
#   2. a find text and a replacement are typed into the two edits and
#      "変換実行" is clicked: both files carry their new names on disk;
#   3. Ctrl+F opens "リストの保存"; a name without extension is typed: the
#      export .txt holds exactly the mark FF FE and the two new names in
#      UTF-16LE, each ending in CR LF.
# Screenshots are left in WORK_DIR/screenshots for people.
set -uo pipefail

# shellcheck source=window_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_driver.sh"
read_e2e_arguments "$0" "$@"

readonly OLD_NAMES=(e2e_first.txt e2e_second.txt)
readonly NEW_NAMES=(done_first.txt done_second.txt)
readonly FIND_TEXT="e2e_" REPLACEMENT="done_"
readonly DIALOG_TIMEOUT=15 RENAME_TIMEOUT=10

e2e_name=list-e2e
scratch=$work_dir/list-scratch
shots=$work_dir/list-screenshots
files=$scratch/files

windows_path() { echo "Z:${1//\//\\}"; }

# wait_for_dialog TITLE: the visible dialog window with this title.
wait_for_dialog() {
    local found
    found=$(timeout "$DIALOG_TIMEOUT" xdotool search --sync --onlyvisible --name "^$1\$" | head -1)
    if [[ -z "$found" ]]; then
        fail "no dialog \"$1\" within ${DIALOG_TIMEOUT} s"
        screenshot "failure-no-dialog"
        return 1
    fi
    dialog=$found
    # Shown is not yet ready: wait until it has drawn its contents.
    wait_for_screen_settled
}

# wait_for_dialog_gone: the dialog found last has closed.
wait_for_dialog_gone() {
    local tries
    for ((tries = 0; tries < DIALOG_TIMEOUT * 10; tries++)); do
        xdotool getwindowname "$dialog" >/dev/null 2>&1 || return 0
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "dialog \"$1\" still open after ${DIALOG_TIMEOUT} s"
    screenshot "failure-dialog-open"
    return 1
}

# type_into_dialog TEXT: replaces the text of the focused file-name box and
# confirms with Enter; returns once the dialog has shown the answer (gone to
# the folder typed, or closed).
type_into_dialog() {
    local before
    xdotool key --window "$dialog" ctrl+a
    xdotool type --delay 20 "$1"
    wait_for_screen_settled
    before=$(screen_digest)
    xdotool key Return
    wait_for_screen_settled "$before"
}

# wait_for_renamed_files: waits until every new name is on disk and no old
# one is left; fails after RENAME_TIMEOUT (the caller then reports each file).
wait_for_renamed_files() {
    local tries i all_renamed
    for ((tries = 0; tries < RENAME_TIMEOUT * 10; tries++)); do
        all_renamed=1
        for i in "${!OLD_NAMES[@]}"; do
            if [[ -e "$files/${OLD_NAMES[$i]}" || ! -f "$files/${NEW_NAMES[$i]}" ]]; then
                all_renamed=0
                break
            fi
        done
        ((all_renamed)) && return 0
        sleep 0.1
    done
    fail "the files were not renamed within ${RENAME_TIMEOUT} s of the click"
    return 1
}

phase_add_files() {
    log "Ctrl+O: add both files through the open dialog"
    xdotool key ctrl+o
    wait_for_dialog "ファイルをリストに追加" || return 1
    screenshot 1-open-dialog
    # The folder first (the dialog goes there), then the two names.
    type_into_dialog "$(windows_path "$files")"
    type_into_dialog "\"${OLD_NAMES[0]}\" \"${OLD_NAMES[1]}\""
    wait_for_dialog_gone "ファイルをリストに追加" || return 1
    screenshot 1-added
}

phase_rename() {
    log "type the texts, click 変換実行"
    click_control FIND_EDIT
    xdotool type --delay 30 "$FIND_TEXT"
    click_control REPLACE_EDIT
    xdotool type --delay 30 "$REPLACEMENT"
    wait_for_screen_settled
    click_control EXECUTE_BUTTON
    wait_for_renamed_files
    screenshot 2-renamed
    local i
    for i in 0 1; do
        if [[ -e "$files/${OLD_NAMES[$i]}" ]]; then
            fail "${OLD_NAMES[$i]} still exists"
        fi
        if [[ ! -f "$files/${NEW_NAMES[$i]}" ]]; then
            fail "${NEW_NAMES[$i]} was not made"
        else
            log "renamed ${OLD_NAMES[$i]} to ${NEW_NAMES[$i]}"
        fi
    done
    ((failures == 0))
}

phase_export_names() {
    log "Ctrl+F: export the names"
    xdotool key ctrl+f
    wait_for_dialog "リストの保存" || return 1
    screenshot 3-save-dialog
    type_into_dialog "$(windows_path "$scratch/names")"
    wait_for_dialog_gone "リストの保存" || return 1
    local export=$scratch/names.txt
    if [[ ! -f "$export" ]]; then
        fail "names.txt was not written"
        return 1
    fi
    local expected actual
    expected=$({ printf '\xff\xfe'; printf '%s\r\n' "${NEW_NAMES[@]}" | iconv -f UTF-8 -t UTF-16LE; } |
        od -An -tx1 | tr -s ' \n' ' ')
    actual=$(od -An -tx1 "$export" | tr -s ' \n' ' ')
    if [[ "$actual" != "$expected" ]]; then
        fail "names.txt holds$actual, expected$expected"
        return 1
    fi
    log "names.txt holds the two names (UTF-16LE, FF FE, CR LF)"
}

main() {
    prepare_scratch "$files"
    local name
    for name in "${OLD_NAMES[@]}"; do echo "$name" >"$files/$name"; done

    start_wine_session "$vexal_exe"

    run_phases_in_program phase_add_files phase_rename phase_export_names
    finish
}

main
