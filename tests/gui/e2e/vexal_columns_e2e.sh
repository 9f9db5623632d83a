#!/usr/bin/env bash
# End-to-end test of the list's new-name and state columns and the header
# sort of vexal.exe, from outside: the program runs under Wine in an Xvfb,
# xdotool drives it, and vexal_list_reader.exe reads the list view's cells
# with the list view's own messages.
#
#   vexal_columns_e2e.sh VEXAL_EXE WORK_DIR
#
# One start of a fresh copy of the program:
#   1. Ctrl+O adds four files (IMG_10, IMG_2, IMG_1 and notes), out of order;
#   2. a find text and a replacement are typed: the column 変換後 shows each
#      row's new name, and 状態 marks the row whose new name is taken by a
#      file outside the list;
#   3. a click on the header ファイル名 sorts the rows in natural order;
#   4. "変換実行": the files carry their new names on disk, the renamed rows
#      follow the others in the sorted order, and one box names the rename
#      that failed.
# Screenshots are left in WORK_DIR/columns-screenshots for people.
set -uo pipefail

# shellcheck source=window_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_driver.sh"
read_e2e_arguments "$0" "$@"

readonly ADDED=(IMG_10.jpg IMG_2.jpg IMG_1.jpg notes.txt)
readonly FIND_TEXT="IMG_" REPLACEMENT="pic_"
# The header of column ファイル名: the list view's top left corner is at
# 313,64 in the client area, and the column is 150 pixels wide.
readonly NAME_HEADER=(315 66 140 16)
readonly DIALOG_TIMEOUT=15 READ_TIMEOUT=10

e2e_name=columns-e2e
scratch=$work_dir/columns-scratch
shots=$work_dir/columns-screenshots
files=$scratch/files
reader=$work_dir/vexal_list_reader.exe

windows_path() { echo "Z:${1//\//\\}"; }

# The rows as the window shows them: name, folder, new name, state.
read_list() { vexal_wine_run "$reader" 2>/dev/null | tr -d '\r' | cut -f 1,3,4; }

# expect_list LABEL EXPECTED: waits until the window shows EXPECTED (the
# state column comes after a pause in typing).
expect_list() {
    local label=$1 expected=$2 actual tries
    for ((tries = 0; tries < READ_TIMEOUT * 4; tries++)); do
        actual=$(read_list)
        [[ "$actual" == "$expected" ]] && {
            log "$label: the list shows what it must"
            return 0
        }
        sleep 0.25
    done
    fail "$label: the list shows"$'\n'"$actual"$'\n'"expected"$'\n'"$expected"
    screenshot "failure-$label"
    return 1
}

wait_for_dialog() {
    local found
    found=$(timeout "$DIALOG_TIMEOUT" xdotool search --sync --onlyvisible --name "^$1\$" | head -1)
    if [[ -z "$found" ]]; then
        fail "no dialog \"$1\" within ${DIALOG_TIMEOUT} s"
        return 1
    fi
    dialog=$found
    wait_for_screen_settled
}

type_into_dialog() {
    local before
    xdotool key --window "$dialog" ctrl+a
    xdotool type --delay 20 "$1"
    wait_for_screen_settled
    before=$(screen_digest)
    xdotool key Return
    wait_for_screen_settled "$before"
}

phase_add_files() {
    log "Ctrl+O: add four files"
    xdotool key ctrl+o
    wait_for_dialog "ファイルをリストに追加" || return 1
    type_into_dialog "$(windows_path "$files")"
    local names="" name
    for name in "${ADDED[@]}"; do names+="\"$name\" "; done
    type_into_dialog "$names"
    screenshot 1-added
    local count
    count=$(read_list | wc -l)
    ((count == 4)) || fail "the list holds $count rows, expected 4"
}

phase_type_find_text() {
    log "type the find text and the replacement"
    click_control FIND_EDIT
    xdotool type --delay 30 "$FIND_TEXT"
    click_control REPLACE_EDIT
    xdotool type --delay 30 "$REPLACEMENT"
    wait_for_screen_settled
    screenshot 2-new-names
    # The dialog lists the files in its own order: compare sorted rows.
    local expected
    expected=$(printf '%s\n' \
        $'IMG_1.jpg\tpic_1.jpg\t' \
        $'IMG_10.jpg\tpic_10.jpg\t' \
        $'IMG_2.jpg\tpic_2.jpg\t既存' \
        $'notes.txt\t\t' | sort)
    local tries actual
    for ((tries = 0; tries < READ_TIMEOUT * 4; tries++)); do
        actual=$(read_list | sort)
        [[ "$actual" == "$expected" ]] && break
        sleep 0.25
    done
    if [[ "$actual" != "$expected" ]]; then
        fail "new names and states:"$'\n'"$actual"$'\n'"expected"$'\n'"$expected"
        return 1
    fi
    log "the columns show the new names and the taken name"
}

phase_sort() {
    log "click the header ファイル名"
    click_control NAME_HEADER
    screenshot 3-sorted
    expect_list sorted "$(printf '%s\n' \
        $'IMG_1.jpg\tpic_1.jpg\t' \
        $'IMG_2.jpg\tpic_2.jpg\t既存' \
        $'IMG_10.jpg\tpic_10.jpg\t' \
        $'notes.txt\t\t')"
}

phase_run() {
    log "click 変換実行"
    click_control EXECUTE_BUTTON
    screenshot 4-renamed
    # The taken name stops one rename; the others move, in the sorted order.
    expect_list renamed "$(printf '%s\n' \
        $'IMG_2.jpg\tpic_2.jpg\t既存' \
        $'notes.txt\t\t' \
        $'pic_1.jpg\t\t' \
        $'pic_10.jpg\t\t')"
    local on_disk
    on_disk=$(cd "$files" && ls | sort | tr '\n' ' ')
    if [[ "$on_disk" != "IMG_2.jpg notes.txt pic_1.jpg pic_10.jpg pic_2.jpg " ]]; then
        fail "the folder holds $on_disk"
        return 1
    fi
    log "the folder holds the new names, and the taken file is untouched"
    close_summary_box
}

# The pass names its failed rename in one box, captioned like the window:
# the second visible window of that title. Return closes it.
close_summary_box() {
    local tries found candidate
    for ((tries = 0; tries < DIALOG_TIMEOUT * 10; tries++)); do
        found=
        for candidate in $(xdotool search --onlyvisible --name '^Vexal$' 2>/dev/null); do
            [[ "$candidate" != "$window" ]] && found=$candidate
        done
        [[ -n "$found" ]] && break
        sleep 0.1
    done
    if [[ -z "$found" ]]; then
        fail "no box about the failed rename within ${DIALOG_TIMEOUT} s"
        return 1
    fi
    screenshot 5-summary
    xdotool key Return
    for ((tries = 0; tries < DIALOG_TIMEOUT * 10; tries++)); do
        xdotool getwindowname "$found" >/dev/null 2>&1 || break
        xdotool search --onlyvisible --name '^Vexal$' 2>/dev/null | grep -qx "$found" || break
        sleep 0.1
    done
    log "the pass named its failed rename in one box, closed"
}

# A start with a file and a folder on the command line, as Explorer's 送る
# menu starts the program: the file and the folder's files are listed.
phase_command_line_start() {
    log "a start with a file and a folder on the command line"
    mkdir -p "$scratch/sent"
    echo one >"$scratch/sent/one.txt"
    echo two >"$scratch/sent/two.txt"
    echo single >"$scratch/single.txt"
    start_program "$(windows_path "$scratch/single.txt")" "$(windows_path "$scratch/sent")" || return 1
    local expected
    expected=$(printf '%s\n' single.txt one.txt two.txt)
    local actual tries
    for ((tries = 0; tries < READ_TIMEOUT * 4; tries++)); do
        actual=$(read_list | cut -f 1 | sort)
        [[ "$actual" == "$(sort <<<"$expected")" ]] && break
        sleep 0.25
    done
    if [[ "$actual" == "$(sort <<<"$expected")" ]]; then
        log "the command line's file and folder are listed"
    else
        fail "after a start with paths the list shows"$'\n'"$actual"
        screenshot failure-command-line
        log "reader: $(vexal_wine_run "$reader" 2>&1 | head -5)"
        log "windows: $(xdotool search --name 'Vexal' 2>&1 | tr '\n' ' ')"
    fi
    wait_for_screen_settled
    screenshot 5-command-line
    # A window nobody clicked yet may not have the keyboard: a click on its
    # caption gives it the focus without touching a control.
    xdotool mousemove $((client_x + 200)) $((client_y - 30)) click 1
    wait_for_screen_settled
    xdotool key alt+F4
    wait_for_exit || kill "$program_pid" 2>/dev/null
}

main() {
    [[ -f "$vexal_exe" && -f "$reader" ]] || {
        echo "columns-e2e: no program at $vexal_exe or no reader at $reader" >&2
        exit 2
    }
    rm -rf "$scratch" "$shots"
    mkdir -p "$files" "$shots"
    cp "$vexal_exe" "$scratch/vexal.exe"
    local name
    for name in "${ADDED[@]}"; do echo "$name" >"$files/$name"; done
    # Outside the list: the name IMG_2.jpg would take.
    echo taken >"$files/pic_2.jpg"

    start_wine_session "$vexal_exe"

    phase_command_line_start
    run_phases_in_program phase_add_files phase_type_find_text phase_sort phase_run
    finish
}

main
