#!/usr/bin/env bash
# Builds the ApplyReplace fuzzer (clang, libFuzzer, ASan and UBSan) and runs
# it for a bounded time.
#
# Usage: scripts/run-fuzz.sh [SECONDS] [extra libFuzzer options...]
#   SECONDS               total fuzzing time, default 60
#   VEXAL_FUZZ_BUILD_DIR  build directory, default <repo>/build/fuzz; it is
#                         configured with the `fuzz` preset when it has no cache
#
# Every run starts from the committed seeds (tests/fuzz/seeds/apply_replace:
# a small set of inputs that together reach every branch that a longer run
# reached) and the corpus kept in <build dir>/fuzz-corpus/apply_replace, which
# grows from run to run; a crashing or hanging input is written to
# <build dir>/fuzz-artifacts/. Exits non-zero when the build fails or the
# fuzzer finds a fault.
set -euo pipefail

seconds="${1:-60}"
if [[ ! "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "run-fuzz.sh: SECONDS must be a positive whole number, not '$seconds'" >&2
    exit 2
fi
shift $(( $# > 0 ? 1 : 0 ))

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXAL_FUZZ_BUILD_DIR:-$repo/build/fuzz}"
target=apply_replace_fuzz
corpus="$build/fuzz-corpus/apply_replace"
seeds="$repo/tests/fuzz/seeds/apply_replace"
artifacts="$build/fuzz-artifacts"
# A single input that runs this long is a hang.
per_input_timeout=10

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$repo" --preset fuzz -B "$build"
fi
cmake --build "$build" --target "$target"

fuzzer="$build/tests/fuzz/$target"
if [[ ! -x "$fuzzer" ]]; then
    echo "run-fuzz.sh: $target was not built in $build" >&2
    exit 1
fi

mkdir -p "$corpus" "$artifacts"
echo "run-fuzz.sh: fuzzing $fuzzer for $seconds s (corpus $corpus)"
status=0
"$fuzzer" -max_total_time="$seconds" -timeout="$per_input_timeout" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$@" "$corpus" "$seeds" || status=$?
if (( status != 0 )); then
    echo "run-fuzz.sh: $target failed (exit $status); see $artifacts/" >&2
    exit "$status"
fi
echo "run-fuzz.sh: no fault found"
