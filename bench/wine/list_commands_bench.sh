#!/usr/bin/env bash
# Times the file list of vexal.exe's window under Wine on large lists (see
# list_commands_bench.cpp): adding COUNT rows by a drop and (up to
# FOLDER_MAX rows) from a folder of COUNT files, a replace pass's list
# bookkeeping with the renames stubbed, and deleting, moving down and moving
# up every tenth row, selecting all, sorting by the name column and back, and
# one typed character's refresh of the new-name column and the conflicts.
#
#   bench/wine/list_commands_bench.sh [COUNT...]   (default: 10000 100000 1000000)
#
# Prints each run, then a table of seconds per COUNT with the ratio between
# the largest and the smallest COUNT.
# Environment: BUILD_DIR (MinGW build, default build/mingw), BENCH_DIR (where
# the files go, default $TMPDIR or /tmp), FOLDER_MAX (largest COUNT also
# added from a folder, default 100000: under Wine adding from a folder costs
# about 6 µs a file, the listing on the add's own thread),
# VEXAL_WINE_DIR (Wine state folder, default <BUILD_DIR>/wine).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$(realpath -m "${BUILD_DIR:-$repo/build/mingw}")
bench_parent=$(realpath -m "${BENCH_DIR:-${TMPDIR:-/tmp}}")
counts=("$@")
((${#counts[@]} > 0)) || counts=(10000 100000 1000000)
folder_max=${FOLDER_MAX:-100000}

cd "$repo"
# shellcheck source=bench_session.sh
source "$repo/bench/wine/bench_session.sh"
build_bench_target "$build_dir" vexal_list_commands_bench
bench_exe=$build_dir/bench/wine/vexal_list_commands_bench.exe

# shellcheck source=phase_table.sh
source "$repo/bench/wine/phase_table.sh"
set +e
bench_session_start "${VEXAL_WINE_DIR:-$build_dir/wine}" "$bench_parent/vexal-list-bench" || exit 1

declare -A result
status=0
for count in "${counts[@]}"; do
    folder_args=()
    if ((count <= folder_max)); then
        folder=$work/n$count
        mkdir -p "$folder"
        (cd "$folder" && seq -f 'file_%07g.txt' 1 "$count" | xargs touch)
        sync
        folder_args=("$(windows_path "$folder")")
    fi
    echo
    run_bench_exe list_commands_bench "$count" "$bench_exe" "$count" "${folder_args[@]}" ||
        status=1
    rm -rf "$work/n$count"
done
bench_session_stop
trap - INT TERM
((status == 0)) || exit $status

phases=(drop drop_blocked add add_blocked pass pass_rest delete delete_blocked down down_blocked
    up up_blocked select_all select_all_blocked sort sort_blocked sort_reverse sort_reverse_blocked
    type type_regex conflicts)
declare -A label=(
    [drop]="adding by one drop"
    [add]="adding a folder's files"
    [pass]="replace pass, renames stubbed"
    [pass_rest]="  all but the stubbed renames"
    [delete]="delete every 10th row"
    [down]="move every 10th row down"
    [up]="move every 10th row up"
    [select_all]="select all"
    [sort]="sort by name"
    [sort_reverse]="sort by name, reversed"
    [type]="one typed character, rows on screen"
    [type_regex]="one typed character, regex page"
    [conflicts]="conflicts of the whole list"
)
# The longest the window left a watcher's WM_NULL (every 5 ms) unanswered
# during each add, command and sort.
for phase in drop add delete down up select_all sort sort_reverse; do
    label[${phase}_blocked]="  $phase: longest unanswered"
done
# Counts above FOLDER_MAX have no folder figure.
for count in "${counts[@]}"; do
    [[ -n "${result[$count.add]:-}" ]] || result[$count.add]=nan
    [[ -n "${result[$count.add_blocked]:-}" ]] || result[$count.add_blocked]=nan
done
print_phase_table "seconds"
for count in "${counts[@]}"; do
    echo "$count rows: ${result[$count.memory_mb]} MB in use with the rows, ${result[$count.peak_mb]} MB peak working set over the run"
    echo "  highest working set during the conflicts of the whole list: ${result[$count.conflicts_mb]} MB, beside the window: ${result[$count.search_beside_mb]} MB"
done
