#!/usr/bin/env bash
# End-to-end test of ファイル > フォルダを追加（サブフォルダを含む）... from outside:
# the program runs under Wine in an Xvfb and xdotool drives it as a user would.
#
#   vexal_folder_tree_e2e.sh VEXAL_EXE WORK_DIR
#
# One start of a fresh copy of the program, on a folder tree of TREE_FILES
# files (default 300,000: enough for an add of some seconds):
#   1. the menu item is chosen with the keyboard (Alt+F, the second item);
#      the folder browser gets the tree's folder and its OK from
#      vexal_folder_chooser.exe (Wine's browser takes no typed path);
#   2. the progress window 変換中 shows while the files are gathered; Escape
#      in it is its 中止;
#   3. the window is left with some of the tree's files but not all: the top
#      folder's files first, and no row for a folder.
# Screenshots are left in WORK_DIR/folder-tree-screenshots for people.
set -uo pipefail

# shellcheck source=window_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_driver.sh"
read_e2e_arguments "$0" "$@"

readonly TREE_FILES=${TREE_FILES:-300000} PER_FOLDER=50000 TOP_FILES=3
readonly DIALOG_TIMEOUT=15 ADD_TIMEOUT=60

e2e_name=folder-tree-e2e
scratch=$work_dir/folder-tree-scratch
shots=$work_dir/folder-tree-screenshots
# The browser walks down to the folder item by item: a short path.
tree=
reader=$work_dir/vexal_list_reader.exe
chooser=$work_dir/vexal_folder_chooser.exe

windows_path() { echo "Z:${1//\//\\}"; }

# The top folder's files, then folders part_0 ... of PER_FOLDER files each
# (part_0 holding one more folder, nested).
make_tree() {
    local i part
    for ((i = 0; i < TOP_FILES; i++)); do touch "$tree/top_$i.txt"; done
    mkdir -p "$tree/part_0/nested"
    touch "$tree/part_0/nested/inner.txt"
    for ((part = 0; part * PER_FOLDER < TREE_FILES; part++)); do
        mkdir -p "$tree/part_$part"
        (cd "$tree/part_$part" && seq -f "file_${part}_%06g.txt" 1 "$PER_FOLDER" | xargs touch)
    done
}

# wait_for_window TITLE: the visible window with this title, in `found`.
wait_for_window() {
    found=$(timeout "$DIALOG_TIMEOUT" xdotool search --sync --onlyvisible --name "^$1\$" | head -1)
    if [[ -z "$found" ]]; then
        fail "no window \"$1\" within ${DIALOG_TIMEOUT} s"
        screenshot "failure-no-window"
        return 1
    fi
}

# wait_for_window_gone TITLE SECONDS
wait_for_window_gone() {
    local tries
    for ((tries = 0; tries < $2 * 10; tries++)); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window \"$1\" still open after $2 s"
    screenshot "failure-window-open"
    return 1
}

phase_choose_tree() {
    log "Alt+F, the second item: フォルダを追加（サブフォルダを含む）..."
    xdotool key --window "$window" alt+f
    wait_for_screen_settled
    screenshot 1-menu
    xdotool key Down Return
    if ! vexal_wine_run "$chooser" "$(windows_path "$tree")" >/dev/null 2>&1; then
        fail "the folder browser did not take the folder"
        return 1
    fi
    screenshot 1-browser
}

phase_stop_the_add() {
    wait_for_window "変換中" || return 1
    local progress=$found
    screenshot 2-progress
    log "変換中 shown: Escape, its 中止"
    xdotool windowactivate "$progress" 2>/dev/null
    xdotool key --window "$progress" Escape
    wait_for_window_gone "変換中" "$ADD_TIMEOUT" || return 1
    wait_for_screen_settled
    screenshot 3-stopped
}

phase_check_rows() {
    local count first
    count=$(vexal_wine_run "$reader" --count 2>/dev/null | tr -d '\r')
    log "$count rows after 中止"
    if ! [[ "$count" =~ ^[0-9]+$ ]] || ((count == 0 || count >= TREE_FILES + TOP_FILES + 1)); then
        fail "expected some of the tree's $((TREE_FILES + TOP_FILES + 1)) files, got '$count' rows"
        return 1
    fi
    first=$(vexal_wine_run "$reader" --first $((TOP_FILES + 1)) 2>/dev/null | tr -d '\r' | cut -f 1)
    local expected_top
    expected_top=$(for ((i = 0; i < TOP_FILES; i++)); do echo "top_$i.txt"; done | sort)
    if [[ "$(head -n "$TOP_FILES" <<<"$first" | sort)" != "$expected_top" ]]; then
        fail "the top folder's files do not come first: $(tr '\n' ' ' <<<"$first")"
        return 1
    fi
    if grep -qx -e 'part_[0-9]*' -e nested <<<"$first"; then
        fail "a folder has a row: $(tr '\n' ' ' <<<"$first")"
        return 1
    fi
    log "the top folder's files first, then $(tail -n 1 <<<"$first"); no folder row"
}

main() {
    [[ -f "$reader" && -f "$chooser" ]] || {
        echo "$e2e_name: no reader at $reader or no chooser at $chooser" >&2
        exit 2
    }
    prepare_scratch
    tree=$(mktemp -d "${TMPDIR:-/tmp}/vexal-tree.XXXXXX") || exit 2
    make_tree

    start_wine_session "$vexal_exe"

    # Each entry of the add pauses a millisecond: the add lasts long enough
    # for 変換中 and its 中止 however fast the machine lists the tree.
    export VEXAL_TEST_GATHER_PAUSE_MS=1
    run_phases_in_program phase_choose_tree phase_stop_the_add phase_check_rows
    rm -rf "$tree"
    finish
}

main
