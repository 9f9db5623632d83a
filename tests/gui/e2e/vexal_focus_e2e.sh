#!/usr/bin/env bash
# End-to-end test of what the screen and the keyboard show a user: the
# program runs under Wine in an Xvfb and is driven with xdotool.
#
#   vexal_focus_e2e.sh VEXAL_EXE WORK_DIR
#
# Four starts of a fresh copy of the program:
#   1. switch to 文字列操作 and back to 文字列置換 (by clicks on the tabs):
#      the replace page looks exactly as at the start, without a pixel of
#      the operations page left on it (its edits masked: their caret
#      blinks);
#   2. type letters right after the start and again after the about box was
#      closed with Enter: they land in the find edit, and no check box was
#      ticked by them (vexal.ini is checked after Alt+F4);
#   3. Alt+E, whose letter is also the access key of 検索対象に拡張子を含めない(&E),
#      opens the 編集 menu: its 設定を初期化(&I) then empties the typed find
#      text, and the box stays unticked;
#   4. a preset saved through ファイル > プリセット > 現在の設定を保存, the find
#      text changed, the preset chosen from the same menu: the saved text is
#      back (vexal.ini is checked after Alt+F4).
# Screenshots are left in WORK_DIR/screenshots for people.
set -uo pipefail

# shellcheck source=window_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_driver.sh"
read_e2e_arguments "$0" "$@"

e2e_name=focus-e2e
scratch=$work_dir/scratch
shots=$work_dir/screenshots

# The tabs of the page tab control, in client coordinates (x, y, w, h): the
# middle of each tab's label.
readonly REPLACE_TAB=(8 6 60 16)
readonly OPERATIONS_TAB=(76 6 60 16)
# The frame of the page area, in client coordinates.
readonly PAGE_AREA=(4 30 300 228)
# Two texts typed without clicking anywhere first. Their letters are the
# access keys of the replace page's check boxes (C, E, W, D).
readonly FIRST_TYPED="docs"
readonly SECOND_TYPED="wee"

# page_area_of SHOT OUT: the page area of the screenshot, the two edits of
# the replace page painted over in black.
page_area_of() {
    local edit mask=()
    for edit in FIND_EDIT REPLACE_EDIT; do
        local -n rect=$edit
        mask+=(-draw "rectangle $((rect[0] - PAGE_AREA[0])),$((rect[1] - PAGE_AREA[1])) \
$((rect[0] + rect[2] - PAGE_AREA[0])),$((rect[1] + rect[3] - PAGE_AREA[1]))")
    done
    convert "$shots/$1.png" \
        -crop "${PAGE_AREA[2]}x${PAGE_AREA[3]}+$((client_x + PAGE_AREA[0]))+$((client_y + PAGE_AREA[1]))" \
        +repage -fill black "${mask[@]}" "$shots/$2.png"
}

# different_pixels A B: the number of pixels in which two page areas differ.
different_pixels() {
    compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 | awk '{ print int($1) }'
}

run_phase_page_switch() {
    log "start 1: 文字列操作, then 文字列置換 again: the replace page is clean"
    start_program || return 1
    # Away from every control, so that no hover effect is in the picture.
    xdotool mousemove $((client_x + CLIENT_WIDTH - 5)) $((client_y + CLIENT_HEIGHT - 5))
    wait_for_screen_settled
    screenshot 1-fresh
    page_area_of 1-fresh 1-fresh-page
    click_control OPERATIONS_TAB
    screenshot 1-operations
    page_area_of 1-operations 1-operations-page
    click_control REPLACE_TAB
    xdotool mousemove $((client_x + CLIENT_WIDTH - 5)) $((client_y + CLIENT_HEIGHT - 5))
    wait_for_screen_settled
    screenshot 1-replace-again
    page_area_of 1-replace-again 1-replace-again-page

    local switched left
    switched=$(different_pixels 1-fresh-page 1-operations-page)
    left=$(different_pixels 1-fresh-page 1-replace-again-page)
    log "operations page differs in $switched pixels, the replace page again in $left"
    if ((switched == 0)); then
        fail "the click on 文字列操作 showed no other page"
    fi
    if ((left != 0)); then
        fail "the replace page shown again differs from the fresh one in $left pixels"
    fi
    xdotool key alt+F4
    wait_for_exit
}

# Polls until no about box is shown any more.
wait_for_about_box_closed() {
    local tries
    for ((tries = 0; tries < SCREEN_TIMEOUT * 10; tries++)); do
        xdotool search --onlyvisible --name '^ﾊﾞｰｼﾞｮﾝ情報$' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the about box is still shown ${SCREEN_TIMEOUT} s after Enter"
    return 1
}

run_phase_typed_letters() {
    log "start 2: letters typed at the start and after the about box go to the find edit"
    rm -f "$scratch/vexal.ini"
    start_program || return 1
    wait_for_screen_settled
    xdotool type --delay 50 "$FIRST_TYPED"
    # "ﾍﾙﾌﾟ(&H)", "ﾊﾞｰｼﾞｮﾝ情報(&A)"; Enter closes the box.
    local before
    before=$(screen_digest)
    xdotool key alt+h
    wait_for_screen_settled "$before" || return 1
    xdotool key a
    if ! timeout "$WINDOW_TIMEOUT" xdotool search --sync --onlyvisible --name '^ﾊﾞｰｼﾞｮﾝ情報$' \
        >/dev/null; then
        fail "the about box did not open"
        return 1
    fi
    wait_for_screen_settled
    xdotool key Return
    wait_for_about_box_closed || return 1
    xdotool type --delay 50 "$SECOND_TYPED"
    wait_for_screen_settled
    screenshot 2-typed
    xdotool key alt+F4
    wait_for_exit || return 1
    if [[ ! -f "$scratch/vexal.ini" ]]; then
        fail "vexal.ini was not written"
        return 1
    fi
    local text
    text=$(tail -c +3 "$scratch/vexal.ini" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r')
    local expected key
    for expected in "EditFind=$FIRST_TYPED$SECOND_TYPED" Option1_BSU=0 Option2_Ext=0 \
        Option3_WildCard=0 Option4_DelList=0; do
        key=${expected%%=*}
        if grep -qx "$expected" <<<"$text"; then
            log "$expected"
        else
            fail "expected $expected, found '$(grep "^$key=" <<<"$text")'"
        fi
    done
}

run_phase_menu_letter() {
    log "start 3: Alt+E opens 編集, it does not tick the box of the same letter"
    rm -f "$scratch/vexal.ini"
    start_program || return 1
    wait_for_screen_settled
    xdotool type --delay 50 "$FIRST_TYPED"
    wait_for_screen_settled
    xdotool key alt+e
    wait_for_screen_settled
    screenshot 3-edit-menu
    # 設定を初期化(&I) of the open menu: the find text goes back to empty.
    xdotool key i
    wait_for_screen_settled
    xdotool key alt+F4
    wait_for_exit || return 1
    local text
    text=$(tail -c +3 "$scratch/vexal.ini" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r')
    local expected key
    for expected in "EditFind=" Option2_Ext=0; do
        key=${expected%%=*}
        if grep -qx "$expected" <<<"$text"; then
            log "$expected"
        else
            fail "expected $expected, found '$(grep "^$key=" <<<"$text")'"
        fi
    done
}

# open_preset_menu: ファイル(&F) > プリセット(&R), keyboard only.
open_preset_menu() {
    local before
    before=$(screen_digest)
    xdotool key alt+f
    wait_for_screen_settled "$before" || return 1
    xdotool key r
    wait_for_screen_settled
}

run_phase_preset() {
    log "start 4: a preset saved, the text changed, the preset chosen again"
    rm -f "$scratch/vexal.ini"
    start_program || return 1
    wait_for_screen_settled
    xdotool type --delay 50 "$FIRST_TYPED"
    open_preset_menu || return 1
    # 現在の設定を保存(&S)...
    xdotool key s
    if ! timeout "$WINDOW_TIMEOUT" xdotool search --sync --onlyvisible --name '^プリセットの保存$' \
        >/dev/null; then
        fail "the dialog プリセットの保存 did not open"
        return 1
    fi
    wait_for_screen_settled
    xdotool type --delay 50 "mine"
    xdotool key Return
    wait_for_screen_settled
    xdotool type --delay 50 "$SECOND_TYPED"
    open_preset_menu || return 1
    # The saved preset is the menu's last item: Up from the first wraps to it.
    xdotool key Up Return
    wait_for_screen_settled
    screenshot 4-preset-chosen
    xdotool key alt+F4
    wait_for_exit || return 1
    local text
    text=$(tail -c +3 "$scratch/vexal.ini" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r')
    local expected
    for expected in "EditFind=$FIRST_TYPED" 'Name=mine'; do
        if grep -qx "$expected" <<<"$text"; then
            log "$expected"
        else
            fail "expected $expected in vexal.ini, found '$(grep "^${expected%%=*}=" <<<"$text")'"
        fi
    done
}

main() {
    prepare_scratch

    start_wine_session "$vexal_exe"

    local phase
    for phase in run_phase_page_switch run_phase_typed_letters run_phase_menu_letter run_phase_preset; do
        if ! $phase; then
            ((failures > 0)) || fail "$phase did not complete"
            screenshot "failure-$phase"
        fi
    done
    finish
}

main
