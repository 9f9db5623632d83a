#!/usr/bin/env bash
# Times the renaming of many empty files in one folder, side by side in one run:
#   raw        bench/raw_rename.c: reads the folder, then one renameat2 per file
#              (the physical limit of any renamer);
#   vexal-cli  vexal-cli replace -c file_ item_ --dir FOLDER.
# The files are made anew before every timed run. Each round times the two
# once; the figures are the medians over the rounds.
#
# Usage: bench/cli_rename_bench.sh [FILES [ROUNDS]]     (default 100000 files, 3 rounds)
# Environment: BUILD_DIR  build folder of vexal-cli and raw_rename (default build/native,
#                         configured with the `native` preset when it is that one);
#              VEXAL_CLI  a vexal-cli to use instead of building one;
#              BENCH_DIR  where the temporary folder goes (default $TMPDIR or /tmp).
set -euo pipefail
cd "$(dirname "$0")/.."

files="${1:-100000}"
rounds="${2:-3}"
BUILD_DIR="${BUILD_DIR:-build/native}"

# --- Tools --------------------------------------------------------------------

if [ "$BUILD_DIR" = build/native ]; then
    cmake --preset native >/dev/null
else
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
if [ -z "${VEXAL_CLI:-}" ]; then
    cmake --build "$BUILD_DIR" --target vexal-cli raw_rename >/dev/null
    VEXAL_CLI="$BUILD_DIR/cli/vexal-cli"
else
    cmake --build "$BUILD_DIR" --target raw_rename >/dev/null
fi
raw_rename="$BUILD_DIR/bench/raw_rename"

# --- Folder -------------------------------------------------------------------

work="$(mktemp -d "${BENCH_DIR:-${TMPDIR:-/tmp}}/vexal-rename-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
folder="$work/files"
# vexal-cli journals into the scratch folder, never into the user's journal.
export VEXAL_JOURNAL="$work/journal"

make_files() {
    rm -rf "$folder" "$VEXAL_JOURNAL"
    mkdir "$folder"
    (cd "$folder" && seq 1 "$files" | awk '{ printf "file_%06d.txt\n", $1 }' | xargs touch)
    sync -f "$folder"
    sleep 1  # let the freeing of the previous folder settle
}

check_renamed() {
    local renamed left
    renamed="$(find "$folder" -maxdepth 1 -type f -name 'item_*' | wc -l)"
    left="$(find "$folder" -maxdepth 1 -type f -name 'file_*' | wc -l)"
    if [ "$renamed" -ne "$files" ] || [ "$left" -ne 0 ]; then
        echo "cli_rename_bench: $1 renamed $renamed of $files files ($left left)" >&2
        exit 1
    fi
}

now_ns() { date +%s%N; }

# Prints the seconds one tool takes over freshly made files.
time_tool() {
    local name="$1" start end
    shift
    make_files
    start="$(now_ns)"
    "$@"
    end="$(now_ns)"
    check_renamed "$name"
    awk -v ns="$((end - start))" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

run_raw() { "$raw_rename" "$folder" file_ item_; }
run_vexal() { "$VEXAL_CLI" replace -c file_ item_ --dir "$folder"; }

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# --- Run ----------------------------------------------------------------------

fstype="$(findmnt -n -o FSTYPE -T "$work" 2>/dev/null || stat -f -c %T "$work")"
echo "Renaming $files empty files on $fstype ($work), $rounds rounds"
raw_times=()
vexal_times=()
for round in $(seq 1 "$rounds"); do
    raw_times+=("$(time_tool raw run_raw)")
    vexal_times+=("$(time_tool vexal-cli run_vexal)")
    printf 'round %d: raw %s s   vexal-cli %s s\n' "$round" \
        "${raw_times[-1]}" "${vexal_times[-1]}"
done

raw="$(median "${raw_times[@]}")"
vexal="$(median "${vexal_times[@]}")"
awk -v raw="$raw" -v vexal="$vexal" -v files="$files" 'BEGIN {
    printf "\nmedian (per file)\n"
    printf "  raw renameat2 loop  %7.3f s  (%5.2f us)\n", raw, raw * 1e6 / files
    printf "  vexal-cli           %7.3f s  (%5.2f us)\n", vexal, vexal * 1e6 / files
    printf "\nvexal-cli / raw   %.2f   (goal: at most 1.30)\n", vexal / raw
}'
