#!/usr/bin/env bash
# vexal-cli.exe under Wine against a bare MoveFileW loop under the same Wine:
# both rename the same COUNT files of one folder (f_NNNNN.txt to g_NNNNN.txt),
# each a fresh folder, each started through the same console runner, timed
# from outside (so both pay one Wine process start). Prints each run and the
# median ratios: vexal-cli.exe with its journal, and without (VEXAL_JOURNAL_OFF=1).
#
#   bench/wine/cli_exe_bench.sh [BUILD_DIR] [COUNT] [RUNS]    (build/mingw 10000 3)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$(realpath "${1:-$repo/build/mingw}")
count=${2:-10000}
runs=${3:-3}
cli=$build_dir/cli/vexal-cli.exe
loop=$build_dir/bench/wine/vexal_move_loop.exe
runner=$repo/scripts/wine-console-run.sh
export VEXAL_WINE_CONSOLE_DIR=$build_dir/wine-console-bench
work=$(mktemp -d /tmp/vexal-cli-exe-bench-XXXXXX)
trap '"$runner" --stop "$cli"; rm -rf "$work"' EXIT

fresh_folder() {
    rm -rf "$work/files"
    mkdir -p "$work/files"
    (cd "$work/files" && seq -f 'f_%05g.txt' 0 $((count - 1)) | xargs touch)
}

seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"$runner" "$cli" --version >/dev/null  # the prefix and Wine's services, once
loop_times=() cli_times=() bare_times=()
for ((run = 1; run <= runs; ++run)); do
    fresh_folder
    loop_times+=("$(seconds "$runner" "$loop" "$work/files" "$count" f_ g_)")
    fresh_folder
    cli_times+=("$(VEXAL_JOURNAL="$work/journal" seconds "$runner" "$cli" replace f_ g_ --dir "$work/files")")
    fresh_folder
    bare_times+=("$(VEXAL_JOURNAL_OFF=1 seconds "$runner" "$cli" replace f_ g_ --dir "$work/files")")
    [[ -f "$work/files/g_00000.txt" ]] || { echo "cli_exe_bench: the files were not renamed" >&2; exit 1; }
    echo "run $run: MoveFileW loop ${loop_times[-1]} s, vexal-cli.exe ${cli_times[-1]} s, without journal ${bare_times[-1]} s"
done
loop_median=$(printf '%s\n' "${loop_times[@]}" | median)
cli_median=$(printf '%s\n' "${cli_times[@]}" | median)
bare_median=$(printf '%s\n' "${bare_times[@]}" | median)
echo "median of $runs, $count files: loop $loop_median s, vexal-cli.exe $cli_median s" \
    "(ratio $(echo "scale=2; $cli_median / $loop_median" | bc)), without journal $bare_median s" \
    "(ratio $(echo "scale=2; $bare_median / $loop_median" | bc))"
