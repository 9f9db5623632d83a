#!/usr/bin/env bash
# Builds vexal.exe and starts it under Wine.
#
#   scripts/run-windows.sh [BUILD_DIR]      (default: build/mingw)
#
# With $DISPLAY set the program opens on that display and the script ends
# when the user closes it. Without a display it runs in an Xvfb of its own:
# after a few seconds a screenshot is saved as BUILD_DIR/run-windows.png and
# the program is closed.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(realpath -m "${1:-$repo/build/mingw}")
readonly SHOW_SECONDS=4 WINDOW_TIMEOUT=30 EXIT_TIMEOUT=20

"$repo/scripts/ensure-packages.sh" windows
cd "$repo"
cmake --preset mingw -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target vexal
program=$build_dir/gui/vexal.exe

# shellcheck source=wine-env.sh
source "$repo/scripts/wine-env.sh"
set +e

if [[ -n "${DISPLAY:-}" ]]; then
    echo "run-windows: starting $program on $DISPLAY"
    vexal_wine_start "$build_dir/wine" --user-display || exit 1
    trap 'vexal_wine_stop; exit 130' INT TERM
    vexal_wine_run "$program"
    status=$?
    vexal_wine_stop
    exit $status
fi

vexal_wine_start "$build_dir/wine" || exit 1
trap 'vexal_wine_stop; exit 130' INT TERM
echo "run-windows: no display; running $program in Xvfb $DISPLAY"
vexal_wine_spawn "$program"
program_pid=$VEXAL_WINE_PID
window=$(timeout "$WINDOW_TIMEOUT" xdotool search --sync --onlyvisible --name '^Vexal$' | head -1)
status=0
if [[ -z "$window" ]]; then
    echo "run-windows: the window did not appear within ${WINDOW_TIMEOUT} s" >&2
    status=1
else
    sleep "$SHOW_SECONDS"
    import -window root "$build_dir/run-windows.png"
    echo "run-windows: screenshot saved as $build_dir/run-windows.png"
    xdotool key alt+F4
    for ((i = 0; i < EXIT_TIMEOUT * 10; i++)); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program_pid" 2>/dev/null; then
        echo "run-windows: vexal.exe did not end after it was closed" >&2
        status=1
    fi
fi
vexal_wine_stop
exit $status
