#!/usr/bin/env bash
# Checks that every C and C++ source of the tree is formatted as .clang-format
# says; with --fix, formats them in place instead.
#
#   scripts/check-format.sh [--fix]
#
# The sources are the tracked files of the git checkout (*.c, *.cpp, *.h),
# so the check covers whatever the tree holds. Exits non-zero and names the
# files when one differs.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(--dry-run --Werror)
if [[ "${1:-}" == "--fix" ]]; then
    mode=(-i)
elif (($# > 0)); then
    echo "usage: $0 [--fix]" >&2
    exit 2
fi

mapfile -d '' sources < <(git ls-files -z -- '*.c' '*.cpp' '*.h')
if ((${#sources[@]} == 0)); then
    echo "check-format: no sources found (not a git checkout?)" >&2
    exit 2
fi
clang-format "${mode[@]}" -- "${sources[@]}"
