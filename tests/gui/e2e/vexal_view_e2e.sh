#!/usr/bin/env bash
# End-to-end test of the window's view at four DPIs, from outside: for each
# of 96, 120, 144 and 192 DPI (the Wine prefix's LogPixels, which a program
# reads as it starts), a fresh copy of vexal.exe is started and
#   1. its client area is the small size at that DPI, and the list shows its
#      columns in the order ファイル名, 変換後, 状態, パス with the name and
#      its new name whole inside the list (vexal_view_reader.exe reads the
#      list view's header with the list view's own messages);
#   2. the window's bottom right corner is dragged with the mouse (Wine
#      sizes the window itself, there being no window manager; xdotool
#      windowsize changes the X window only, which Wine does not follow): the
#      list takes the extra width and height.
# LogPixels is put back (removed) at the end. Screenshots of each DPI are
# left in WORK_DIR/view-screenshots, for people to look at.
#
#   vexal_view_e2e.sh VEXAL_EXE WORK_DIR
set -uo pipefail

# shellcheck source=window_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_driver.sh"
read_e2e_arguments "$0" "$@"

readonly DPIS=(96 120 144 192)
# The small size's client area and list view at 96 DPI.
readonly SMALL_CLIENT=(620 360) SMALL_LIST=(301 290)
# How much larger the window is made, at 96 DPI.
readonly GROWTH=(160 120)
readonly DESKTOP_KEY='HKCU\Control Panel\Desktop'

e2e_name=view-e2e
scratch=$work_dir/view-scratch
shots=$work_dir/view-screenshots
reader=$work_dir/vexal_view_reader.exe

scaled() { echo $(($1 * dpi / 96)); }

set_screen_dpi() {
    vexal_wine_run reg add "$DESKTOP_KEY" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

# The window's geometry: sets X, Y, WIDTH and HEIGHT.
read_geometry() {
    local SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# The list's client width and height, and its columns in display order.
read_view() { vexal_wine_run "$reader" </dev/null 2>/dev/null | tr -d '\r'; }

list_size() { read_view | sed -n 's/^list //p'; }

# Waits until the list's client area has grown past WIDTH x HEIGHT.
wait_for_list_larger_than() {
    local width=$1 height=$2 tries size
    for ((tries = 0; tries < SCREEN_TIMEOUT * 4; tries++)); do
        size=$(list_size)
        read -r w h <<<"$size"
        if [[ -n "$size" ]] && ((w > width && h > height)); then
            echo "$size"
            return 0
        fi
        sleep 0.25
    done
    echo "$size"
    return 1
}

start_at_dpi() {
    vexal_wine_spawn "$scratch/vexal.exe"
    program_pid=$VEXAL_WINE_PID
    window=$(timeout "$WINDOW_TIMEOUT" xdotool search --sync --onlyvisible --name '^Vexal$' |
        head -1)
    if [[ -z "$window" ]]; then
        fail "$dpi DPI: no visible window titled Vexal within ${WINDOW_TIMEOUT} s"
        screenshot "dpi$dpi-failure"
        return 1
    fi
    wait_for_screen_settled
}

phase_columns_in_view() {
    local view
    view=$(read_view)
    log "$dpi DPI: $(echo "$view" | tr '\n' ' ')"
    screenshot "dpi$dpi-1-start"
    local order
    order=$(echo "$view" | sed -n 's/^column \([0-9]*\) .*/\1/p' | tr '\n' ' ')
    [[ "$order" == "0 2 3 1 " ]] || fail "$dpi DPI: the columns are in the order $order"
    local list_width list_height
    read -r list_width list_height <<<"$(echo "$view" | sed -n 's/^list //p')"
    # The client area lies inside the list view's two-pixel edges.
    local expected_width=$(($(scaled $((SMALL_LIST[0]))) - 4))
    ((list_width >= expected_width - 1 && list_width <= expected_width + 1)) ||
        fail "$dpi DPI: the list is $list_width wide, expected about $expected_width"
    local index right
    for index in 0 2; do
        right=$(echo "$view" | sed -n "s/^column $index [0-9-]* //p")
        if [[ -z "$right" ]] || ((right > list_width)); then
            fail "$dpi DPI: column $index ends at ${right:-?}, past the list's $list_width"
        fi
    done
    initial_list="$list_width $list_height"
}

phase_resize() {
    read_geometry
    local width=$((WIDTH + $(scaled "${GROWTH[0]}"))) height=$((HEIGHT + $(scaled "${GROWTH[1]}")))
    log "$dpi DPI: window ${WIDTH}x${HEIGHT}, dragged to ${width}x${height}"
    # The corner's last pixel lies on the sizing border; the drag moves in
    # steps, as a hand would.
    local corner_x=$((X + WIDTH - 2)) corner_y=$((Y + HEIGHT - 2))
    xdotool mousemove "$corner_x" "$corner_y" mousedown 1 \
        mousemove $((corner_x + (width - WIDTH) / 2)) $((corner_y + (height - HEIGHT) / 2)) \
        sleep 0.3 mousemove $((corner_x + width - WIDTH)) $((corner_y + height - HEIGHT)) \
        sleep 0.3 mouseup 1
    local before_width before_height grown
    read -r before_width before_height <<<"$initial_list"
    if ! grown=$(wait_for_list_larger_than "$before_width" "$before_height"); then
        fail "$dpi DPI: the list stayed $grown after the window was made larger"
        return 1
    fi
    wait_for_screen_settled
    screenshot "dpi$dpi-2-resized"
    log "$dpi DPI: the list grew from $initial_list to $grown"
}

# One DPI in a Wine session of its own: a program started after a console
# program (the reader) of the same session sometimes ended at once, unseen.
run_at_dpi() {
    prepare_scratch
    start_wine_session "$vexal_exe"
    set_screen_dpi "$dpi"
    if start_at_dpi; then
        phase_columns_in_view && phase_resize
        xdotool key --window "$window" alt+F4 2>/dev/null
        wait_for_exit || kill "$program_pid" 2>/dev/null
    fi
    # The prefix's own DPI again, also for the runs that follow this test.
    vexal_wine_run reg delete "$DESKTOP_KEY" /v LogPixels /f >/dev/null 2>&1
    vexal_wine_stop
    cp "$shots"/*.png "$all_shots/" 2>/dev/null
}

main() {
    [[ -f "$reader" ]] || {
        echo "view-e2e: no reader at $reader" >&2
        exit 2
    }
    all_shots=$work_dir/view-screenshots-all
    rm -rf "$all_shots"
    mkdir -p "$all_shots"
    for dpi in "${DPIS[@]}"; do run_at_dpi; done
    rm -rf "$shots"
    mv "$all_shots" "$shots"
    log "screenshots in $shots"
    if ((failures > 0)); then
        echo "$e2e_name: $failures check(s) failed" >&2
        exit 1
    fi
    log "passed"
}

main
