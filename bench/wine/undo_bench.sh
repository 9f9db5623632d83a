#!/usr/bin/env bash
# Times the window's undo under Wine with its progress window never shown and
# shown as by default, and how long the window lets no message through, on
# the same files in the same run.
#
#   bench/wine/undo_bench.sh [COUNT [ROUNDS]]   (default: 5000 2)
#
# Environment: BUILD_DIR (MinGW build, default build/mingw), BENCH_DIR (where
# the files go, default $TMPDIR or /tmp), PER_FOLDER (default 1000).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$(realpath -m "${BUILD_DIR:-$repo/build/mingw}")
bench_parent=$(realpath -m "${BENCH_DIR:-${TMPDIR:-/tmp}}")
per_folder=${PER_FOLDER:-1000}
count=${1:-5000}
rounds=${2:-2}

"$repo/scripts/ensure-packages.sh" windows >/dev/null
cd "$repo"
# shellcheck source=bench_session.sh
source "$repo/bench/wine/bench_session.sh"
build_bench_target "$build_dir" vexal_undo_bench
bench_exe=$build_dir/bench/wine/vexal_undo_bench.exe

set +e
bench_session_start "$build_dir/wine" "$bench_parent/vexal-undo-bench" || exit 1

root=$work/n$count
make_bench_files "$root" "$count" "$per_folder"
sync
sleep 1

declare -A result
status=0
run_bench_exe undo_bench "$count" "$bench_exe" "$(windows_path "$root")" "$count" \
    "$per_folder" "$rounds" || status=1
bench_session_stop
trap - INT TERM
exit $status
