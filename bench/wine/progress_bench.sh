#!/usr/bin/env bash
# Times the window's replace pass with and without its pass report (the
# failure list and the progress window of a long pass) under Wine, on the
# same files in the same run.
#
#   bench/wine/progress_bench.sh [COUNT [ROUNDS [REFRESH_MS]]]   (default: 100000 1)
#
# Environment: BUILD_DIR (MinGW build, default build/mingw), BENCH_DIR (where
# the files go, default $TMPDIR or /tmp), PER_FOLDER (default 1000).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$(realpath -m "${BUILD_DIR:-$repo/build/mingw}")
bench_parent=$(realpath -m "${BENCH_DIR:-${TMPDIR:-/tmp}}")
per_folder=${PER_FOLDER:-1000}
count=${1:-100000}
rounds=${2:-1}
refresh=("${@:3:1}")

"$repo/scripts/ensure-packages.sh" windows >/dev/null
cd "$repo"
# shellcheck source=bench_session.sh
source "$repo/bench/wine/bench_session.sh"
build_bench_target "$build_dir" vexal_progress_bench
bench_exe=$build_dir/bench/wine/vexal_progress_bench.exe

set +e
bench_session_start "$build_dir/wine" "$bench_parent/vexal-progress-bench" || exit 1

root=$work/n$count
make_bench_files "$root" "$count" "$per_folder"
sync
sleep 1

declare -A result
status=0
run_bench_exe progress_bench "$count" "$bench_exe" "$(windows_path "$root")" "$count" \
    "$per_folder" "$rounds" "${refresh[@]}" || status=1
bench_session_stop
trap - INT TERM
exit $status
