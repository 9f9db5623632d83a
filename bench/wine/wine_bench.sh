#!/usr/bin/env bash
# Times vexal.exe's window under Wine on many files, beside vexal-cli on the
# same files in the same run.
#
#   bench/wine/wine_bench.sh [COUNT...]        (default: 10000 100000)
#
# For each COUNT it makes COUNT empty files (PER_FOLDER to a folder) and runs
# vexal_wine_bench.exe on them (see wine_bench.cpp: adding by drop, the
# replace pass phase by phase, the same pass through the execute button, a
# bare MoveFileW loop, a bare loop adding the drop's rows), then vexal-cli
# (native) renaming the same files back. It prints each run, a table of the
# phases, the ratio of each phase between the largest and the smallest COUNT
# and the ratio Wine / vexal-cli.
#
# Environment: BUILD_DIR (MinGW build, default build/mingw), NATIVE_DIR
# (default build/native; vexal-cli is built there when missing), BENCH_DIR
# (where the files go, default $TMPDIR or /tmp), PER_FOLDER (default 1000).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$(realpath -m "${BUILD_DIR:-$repo/build/mingw}")
native_dir=$(realpath -m "${NATIVE_DIR:-$repo/build/native}")
bench_parent=$(realpath -m "${BENCH_DIR:-${TMPDIR:-/tmp}}")
per_folder=${PER_FOLDER:-1000}
counts=("$@")
((${#counts[@]} > 0)) || counts=(10000 100000)

"$repo/scripts/ensure-packages.sh" windows >/dev/null
cd "$repo"
# shellcheck source=bench_session.sh
source "$repo/bench/wine/bench_session.sh"
build_bench_target "$build_dir" vexal_wine_bench
bench_exe=$build_dir/bench/wine/vexal_wine_bench.exe
cli=$native_dir/cli/vexal-cli
if [[ ! -x "$cli" ]]; then
    echo "wine_bench: building vexal-cli in $native_dir"
    [[ -f "$native_dir/CMakeCache.txt" ]] || cmake --preset native -B "$native_dir" >/dev/null
    cmake --build "$native_dir" --target vexal-cli >/dev/null
fi

# shellcheck source=phase_table.sh
source "$repo/bench/wine/phase_table.sh"
set +e
bench_session_start "$build_dir/wine" "$bench_parent/vexal-wine-bench" || exit 1

now() { date +%s.%N; }

declare -A result
status=0
for count in "${counts[@]}"; do
    root=$work/n$count
    make_bench_files "$root" "$count" "$per_folder"
    sync
    sleep 1

    echo
    if ! run_bench_exe wine_bench "$count" "$bench_exe" "$(windows_path "$root")" \
        "$count" "$per_folder"; then
        status=1
        continue
    fi

    # The files are named item_... now; vexal-cli gives them their old names.
    dirs=()
    for folder in "$root"/d*; do dirs+=(--dir "$folder"); done
    start=$(now)
    # Journaled into the scratch folder, never into the user's journal.
    VEXAL_JOURNAL="$root.journal" "$cli" replace -c item_ file_ "${dirs[@]}" >/dev/null
    cli_status=$?
    end=$(now)
    renamed=$(find "$root" -name 'file_*' | wc -l)
    if ((cli_status != 0 || renamed != count)); then
        echo "wine_bench: vexal-cli exited $cli_status and renamed $renamed of $count files" >&2
        status=1
    fi
    result[$count.cli]=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
    echo "vexal-cli on the same files: ${result[$count.cli]} s"
    rm -rf "$root" "$root.journal"
done
bench_session_stop
trap - INT TERM
((status == 0)) || exit $status

phases=(add pass renames reads inserts deletes rest button raw onepass_add cli)
declare -A label=(
    [add]="adding (WM_DROPFILES)"
    [pass]="replace pass, timed engine"
    [renames]="  renames (RenameFile)"
    [reads]="  row reads (GetItemText)"
    [inserts]="  appended rows (InsertItem)"
    [deletes]="  deleted rows (DeleteItem)"
    [rest]="  rest of the pass"
    [button]="replace pass, execute button"
    [raw]="bare MoveFileW loop"
    [onepass_add]="adding, bare loop over the drop"
    [cli]="vexal-cli (list + replace)"
)
print_phase_table "seconds, $per_folder files a folder"
for count in "${counts[@]}"; do
    awk -v n="$count" -v add="${result[$count.add]}" -v pass="${result[$count.pass]}" \
        -v raw="${result[$count.raw]}" -v cli="${result[$count.cli]}" 'BEGIN {
        printf "%d files: Wine (adding + pass) / vexal-cli = %.1f; pass / bare MoveFileW loop = %.2f\n",
            n, (add + pass) / cli, pass / raw }'
done
