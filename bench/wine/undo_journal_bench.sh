#!/usr/bin/env bash
# Undo against the pass it takes back over each system's journal files, the
# renamed files held in memory (bench/undo_journal_bench.cpp): vexal-cli's
# journal on Linux (the native build) and the window's and vexal-cli.exe's
# Windows journal files under Wine (the MinGW build). For each COUNT and
# round: a replace pass over COUNT rows journaled into a fresh journal, then
# undo of it, each a process of its own. Prints each run, then the medians of
# the seconds and of the peak resident memory (kB; under Wine the process's
# PeakWorkingSetSize, so the Wine runtime's own memory is in both), and the
# ratios undo / pass.
#
#   bench/wine/undo_journal_bench.sh [COUNT...]   (default: 100000 1000000)
#
# Environment: BUILD_DIR (MinGW build, default build/mingw), NATIVE_DIR
# (native build, default build/native), ROUNDS (default 3), BENCH_DIR (where
# the journals go, default $TMPDIR or /tmp).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$(realpath -m "${BUILD_DIR:-$repo/build/mingw}")
native_dir=$(realpath -m "${NATIVE_DIR:-$repo/build/native}")
bench_parent=$(realpath -m "${BENCH_DIR:-${TMPDIR:-/tmp}}")
rounds=${ROUNDS:-3}
counts=("$@")
((${#counts[@]} > 0)) || counts=(100000 1000000)

"$repo/scripts/ensure-packages.sh" windows >/dev/null
cd "$repo"
# shellcheck source=bench_session.sh
source "$repo/bench/wine/bench_session.sh"
build_bench_target "$build_dir" vexal_undo_journal_bench
windows_exe=$build_dir/bench/wine/vexal_undo_journal_bench.exe
if [[ ! -f "$native_dir/CMakeCache.txt" ]]; then cmake --preset native >/dev/null; fi
cmake --build "$native_dir" --target vexal_undo_journal_bench >/dev/null
native_exe=$native_dir/bench/vexal_undo_journal_bench

set +e
bench_session_start "$build_dir/wine" "$bench_parent/vexal-undo-journal-bench" || exit 1

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }

declare -A samples
status=0
# Runs one pass and its undo on one system; adds their figures to samples.
run_round() {
    local system=$1 count=$2 journal line what
    shift 2
    journal=$work/journal-$system-$count
    rm -f "$journal"
    for what in pass undo; do
        if [[ $system == windows ]]; then
            line=$(vexal_wine_run "$windows_exe" "$what" "$count" "$(windows_path "$journal")" |
                tr -d '\r')
        else
            line=$("$native_exe" "$what" "$count" "$journal")
        fi || {
            echo "undo_journal_bench: $system $what of $count failed" >&2
            return 1
        }
        echo "$system $count $what: ${line#RESULT }"
        samples[$system.$count.$what.seconds]+="$(field seconds "$line") "
        samples[$system.$count.$what.kb]+="$(field peak_kb "$line") "
    done
}

for count in "${counts[@]}"; do
    for ((round = 1; round <= rounds; ++round)); do
        for system in linux windows; do run_round "$system" "$count" || status=1; done
    done
done
bench_session_stop
trap - INT TERM

echo
printf '%-8s %9s %10s %10s %7s %12s %12s %7s\n' journal files pass-s undo-s ratio pass-kB \
    undo-kB ratio
for count in "${counts[@]}"; do
    for system in linux windows; do
        read -r -a figures <<<"$(for key in pass.seconds undo.seconds pass.kb undo.kb; do
            tr ' ' '\n' <<<"${samples[$system.$count.$key]:-0}" | grep . | median
        done | tr '\n' ' ')"
        awk -v s="$system" -v n="$count" -v ps="${figures[0]}" -v us="${figures[1]}" \
            -v pk="${figures[2]}" -v uk="${figures[3]}" 'BEGIN {
            printf "%-8s %9d %10.3f %10.3f %7.2f %12d %12d %7.2f\n", s, n, ps, us, us / ps, pk, uk, uk / pk }'
    done
done
exit $status
