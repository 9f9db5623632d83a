#!/usr/bin/env bash
# Builds the Windows program and its tests with MinGW-w64 and runs every
# Windows test under Wine (the in-process GUI tests, the core tests, the
# end-to-end test, vexal-cli.exe's end-to-end tests), installing the Debian
# packages that are missing first. The end-to-end tests of vexal-cli.exe are
# the native suite's test program, which the mingw build builds itself
# (tests/cli/CMakeLists.txt).
#
#   scripts/test-windows.sh [BUILD_DIR]     (default: build/mingw)
#
# CMAKE_BUILD_PARALLEL_LEVEL sets the build's jobs (default: the cores).
#
# Exits non-zero when the build or any test fails.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(realpath -m "${1:-$repo/build/mingw}")

"$repo/scripts/ensure-packages.sh" windows

cd "$repo"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --preset mingw -B "$build_dir"
cmake --build "$build_dir"
# The Wine tests share the build's Wine prefix and take turns on it, so they
# run one after the other, whatever CTEST_PARALLEL_LEVEL the caller set for
# its native suites (side by side, they fail now and then).
ctest --test-dir "$build_dir" --output-on-failure --parallel 1

# The release zip must hold the programs, stripped, and their help.
cmake --build "$build_dir" --target package
"$repo/scripts/check-release-zip.sh" "$build_dir"
