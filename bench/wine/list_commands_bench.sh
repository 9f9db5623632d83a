#!/usr/bin/env bash
# Times the list commands of vexal.exe's window under Wine on large lists
# (see list_commands_bench.cpp): adding a folder of COUNT files, and deleting,
# moving down and moving up every tenth of COUNT rows, each beside the
# baseline form that starts every search from the start or end of the list.
#
#   bench/wine/list_commands_bench.sh [COUNT...]     (default: 10000 100000)
#
# Prints each run, then a table of seconds per COUNT with the ratio between
# the largest and the smallest COUNT, and baseline / command per COUNT.
# Environment: BUILD_DIR (MinGW build, default build/mingw), BENCH_DIR (where
# the files go, default $TMPDIR or /tmp), VEXAL_WINE_DIR (Wine state folder,
# default <BUILD_DIR>/wine).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$(realpath -m "${BUILD_DIR:-$repo/build/mingw}")
bench_parent=$(realpath -m "${BENCH_DIR:-${TMPDIR:-/tmp}}")
counts=("$@")
((${#counts[@]} > 0)) || counts=(10000 100000)

cd "$repo"
if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    cmake --preset mingw -B "$build_dir" >/dev/null
fi
cmake --build "$build_dir" --target vexal_list_commands_bench >/dev/null
bench_exe=$build_dir/bench/wine/vexal_list_commands_bench.exe

# shellcheck source=bench_session.sh
source "$repo/bench/wine/bench_session.sh"
# shellcheck source=phase_table.sh
source "$repo/bench/wine/phase_table.sh"
set +e
bench_session_start "${VEXAL_WINE_DIR:-$build_dir/wine}" "$bench_parent/vexal-list-bench" || exit 1

declare -A result
status=0
for count in "${counts[@]}"; do
    folder=$work/n$count
    mkdir -p "$folder"
    (cd "$folder" && seq -f 'file_%06g.txt' 1 "$count" | xargs touch)
    sync
    echo
    run_bench_exe list_commands_bench "$count" "$bench_exe" "$(windows_path "$folder")" \
        "$count" || status=1
    rm -rf "$folder"
done
bench_session_stop
trap - INT TERM
((status == 0)) || exit $status

phases=(add delete_restart delete down_restart down up_restart up)
declare -A label=(
    [add]="adding a folder's files"
    [delete_restart]="delete, restarting searches"
    [delete]="delete, the command"
    [down_restart]="move down, restarting searches"
    [down]="move down, the command"
    [up_restart]="move up, restarting searches"
    [up]="move up, the command"
)
print_phase_table "seconds, every 10th selected"
for count in "${counts[@]}"; do
    for command in delete down up; do
        awk -v n="$count" -v c="$command" -v a="${result[$count.${command}_restart]}" \
            -v b="${result[$count.$command]}" \
            'BEGIN { if (b > 0) printf "%d rows: %s, baseline / command = %.1f\n", n, c, a / b }'
    done
done
