#!/usr/bin/env bash
# Times vexal.exe's start under Wine, until it waits for input with its
# window painted, against a bare window program started the same way.
#
#   bench/wine/startup_bench.sh [ROUNDS]        (default: 11)
#
# Each program is copied into a folder of its own (vexal.exe with the
# settings fixture as its vexal.ini, so that it starts as a user's copy
# does); vexal_startup_bench.exe (startup_bench.cpp) starts them in turns,
# ROUNDS times each, and prints the medians and the ratio vexal.exe / bare
# window.
#
# Environment: BUILD_DIR (MinGW build, default build/mingw), VEXAL_EXES
# (colon-separated vexal.exe builds to compare in the same rounds; default
# the one of BUILD_DIR), BENCH_DIR (default $TMPDIR or /tmp).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$(realpath -m "${BUILD_DIR:-$repo/build/mingw}")
bench_parent=$(realpath -m "${BENCH_DIR:-${TMPDIR:-/tmp}}")
rounds=${1:-11}
fixture=$repo/../../shared/fixtures/vexal-1.01.ini
[[ -f "$fixture" ]] || fixture=/work/shared/fixtures/vexal-1.01.ini

"$repo/scripts/ensure-packages.sh" windows >/dev/null
cd "$repo"
# shellcheck source=bench_session.sh
source "$repo/bench/wine/bench_session.sh"
build_bench_target "$build_dir" vexal_startup_bench
build_bench_target "$build_dir" vexal_bare_window
build_bench_target "$build_dir" vexal
if [[ -n "${VEXAL_EXES:-}" ]]; then
    IFS=: read -r -a vexal_exes <<<"$VEXAL_EXES"
else
    vexal_exes=("$build_dir/gui/vexal.exe")
fi

set +e
bench_session_start "$build_dir/wine" "$bench_parent/vexal-startup-bench" || exit 1
mkdir -p "$work/bare"
cp "$build_dir/bench/wine/vexal_bare_window.exe" "$work/bare/"
programs=("$(windows_path "$work/bare/vexal_bare_window.exe")")
for ((e = 0; e < ${#vexal_exes[@]}; e++)); do
    mkdir -p "$work/vexal$e"
    cp "${vexal_exes[e]}" "$work/vexal$e/vexal.exe"
    [[ -f "$fixture" ]] && cp "$fixture" "$work/vexal$e/vexal.ini"
    programs+=("$(windows_path "$work/vexal$e/vexal.exe")")
done

declare -A result
run_bench_exe startup 1 "$build_dir/bench/wine/vexal_startup_bench.exe" "$rounds" "${programs[@]}"
status=$?
bench_session_stop
trap - INT TERM
((status == 0)) || exit $status

echo
echo "medians of $rounds starts"
bare=${result[1.p1]}
echo "bare window: $bare s"
for ((e = 0; e < ${#vexal_exes[@]}; e++)); do
    awk -v exe="${vexal_exes[e]}" -v t="${result[1.p$((e + 2))]}" -v b="$bare" \
        'BEGIN { printf "%s: %.3f s, %.2f times the bare window\n", exe, t, t / b }'
done
