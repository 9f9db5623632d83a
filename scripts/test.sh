#!/usr/bin/env bash
# Builds and runs every test on a fresh Debian machine, installing what is missing:
# the core and CLI tests natively, the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, the ApplyReplace fuzzer for a bounded time, and the
# Windows program's tests under Wine in Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
jobs="$(nproc)"

step() { printf '\n=== %s ===\n' "$*"; }

step "Installing native build packages"
scripts/ensure-packages.sh $(cat scripts/native-packages.txt)

step "Native build and tests"
cmake --preset native
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

step "Tests under ASan and UBSan"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize -j "$jobs"

step "Fuzzing ApplyReplace for ${FUZZ_SECONDS} s"
scripts/run-fuzz.sh "$FUZZ_SECONDS"

step "Windows program and its tests under Wine"
scripts/test-windows.sh

step "All tests passed"
