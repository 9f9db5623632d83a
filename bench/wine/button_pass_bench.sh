#!/usr/bin/env bash
# Times a pass from vexal.exe's execute button under Wine against a bare
# MoveFileW loop over the same files, in the same run.
#
#   bench/wine/button_pass_bench.sh [COUNT...]        (default: 10000 100000)
#
# For each COUNT it makes COUNT empty files (PER_FOLDER to a folder) and, in
# each of ROUNDS rounds, runs vexal_button_pass_bench.exe once for each
# program of BENCH_EXES (see button_pass_bench.cpp: the bare loop renaming
# the files and back, the pass from the button, the loop renaming them back).
# It prints each round, then for each program the medians of the pass, of
# the loops and of the rounds' ratios pass / loop.
#
# Environment: BUILD_DIR (MinGW build, default build/mingw), BENCH_EXES
# (colon-separated bench programs, to compare builds in the same rounds;
# default the one of BUILD_DIR), BENCH_DIR (where the files go, default
# $TMPDIR or /tmp), PER_FOLDER (default 1000), ROUNDS (default 3).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$(realpath -m "${BUILD_DIR:-$repo/build/mingw}")
bench_parent=$(realpath -m "${BENCH_DIR:-${TMPDIR:-/tmp}}")
per_folder=${PER_FOLDER:-1000}
rounds=${ROUNDS:-3}
counts=("$@")
((${#counts[@]} > 0)) || counts=(10000 100000)

"$repo/scripts/ensure-packages.sh" windows >/dev/null
cd "$repo"
# shellcheck source=bench_session.sh
source "$repo/bench/wine/bench_session.sh"
if [[ -n "${BENCH_EXES:-}" ]]; then
    IFS=: read -r -a exes <<<"$BENCH_EXES"
else
    build_bench_target "$build_dir" vexal_button_pass_bench
    exes=("$build_dir/bench/wine/vexal_button_pass_bench.exe")
fi

set +e
bench_session_start "$build_dir/wine" "$bench_parent/vexal-button-bench" || exit 1

declare -A result
declare -A buttons loops ratios
status=0
for count in "${counts[@]}"; do
    root=$work/n$count
    make_bench_files "$root" "$count" "$per_folder"
    sync
    for ((round = 1; round <= rounds; round++)); do
        for ((e = 0; e < ${#exes[@]}; e++)); do
            sleep 1
            echo "$count files, round $round, ${exes[e]}"
            if ! run_bench_exe button_pass "$count" "${exes[e]}" "$(windows_path "$root")" \
                "$count" "$per_folder" 1; then
                status=1
                continue
            fi
            buttons[$count.$e]+=" ${result[$count.button]}"
            loops[$count.$e]+=" ${result[$count.raw]}"
            ratios[$count.$e]+=" ${result[$count.ratio]}"
        done
    done
    rm -rf "$root"
done
bench_session_stop
trap - INT TERM
((status == 0)) || exit $status

median() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{ v[NR] = $1 } END {
    printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo
echo "medians of $rounds rounds, $per_folder files a folder"
for count in "${counts[@]}"; do
    for ((e = 0; e < ${#exes[@]}; e++)); do
        button=$(median <<<"${buttons[$count.$e]}")
        raw=$(median <<<"${loops[$count.$e]}")
        ratio=$(median <<<"${ratios[$count.$e]}")
        echo "$count files  ${exes[e]}: button $button s, MoveFileW loop $raw s, button / loop $ratio"
    done
done
