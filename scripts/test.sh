#!/usr/bin/env bash
# Builds and runs every test on a fresh Debian machine, installing what is missing:
# the format check of the sources, the core and CLI tests natively, the Debian
# package of vexal-cli (its contents and lintian), the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the ApplyReplace fuzzer for a
# bounded time, and the Windows program's tests under Wine in Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
# The workflows below build and test with as many jobs as there are cores.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

step() { printf '\n=== %s ===\n' "$*"; }

step "Installing native build packages"
scripts/ensure-packages.sh native

step "Source format (clang-format)"
scripts/check-format.sh

step "Native build and tests"
cmake --workflow --preset native

step "Debian package of vexal-cli"
scripts/check-package.sh build/native

step "Tests under ASan and UBSan"
cmake --workflow --preset sanitize

step "Fuzzing ApplyReplace for ${FUZZ_SECONDS} s"
scripts/run-fuzz.sh "$FUZZ_SECONDS"

step "Windows program and its tests under Wine"
scripts/test-windows.sh

step "All tests passed"
