#!/usr/bin/env bash
# Builds vexal-cli (cmake preset `native`) and shows it at work on a demo
# folder it creates under a temporary directory: a dry run, a replace, a
# chain of string operations and --list. The folder is removed at the end
# unless KEEP_DEMO=1. BUILD_DIR picks another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build/native}"

scripts/ensure-packages.sh native
if [ "$BUILD_DIR" = build/native ]; then
    cmake --preset native >/dev/null
else
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD_DIR" --target vexal-cli >/dev/null
cli="$(realpath "$BUILD_DIR/cli/vexal-cli")"

demo="$(mktemp -d "${TMPDIR:-/tmp}/vexal-cli-demo-XXXXXX")"
if [ "${KEEP_DEMO:-0}" != 1 ]; then
    trap 'rm -rf "$demo"' EXIT
fi
cd "$demo"
for name in "Holiday 01.JPG" "Holiday 02.JPG" "Holiday 03.JPG" "notes.TXT" \
    "ＡＢＣ１２３.txt"; do
    printf 'demo file %s\n' "$name" >"$name"
done
mkdir "a folder"

show() {
    printf '\n$ vexal-cli'
    printf ' %q' "$@"
    printf '\n'
    "$cli" "$@"
}

echo "Demo folder: $demo"
show --version
show replace --dry-run Holiday Trip "Holiday 01.JPG" "Holiday 02.JPG" "Holiday 03.JPG"
show replace --list Holiday Trip "Holiday 01.JPG" "Holiday 02.JPG" "Holiday 03.JPG"
show ops --dry-run --number --sep _ --lower --lower-ext "Trip 01.JPG" "Trip 02.JPG" "Trip 03.JPG"
show ops --to-half --half-ext --upper --list "ＡＢＣ１２３.txt" notes.TXT
show replace 03 02 "Trip 03.JPG" || echo "(exit status $?: Trip 02.JPG exists and is never overwritten)"
show replace --list --dry-run "" "" --dir .
printf '\n$ ls -1\n'
ls -1
