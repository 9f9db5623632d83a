#!/usr/bin/env bash
# Times vexal-cli regex against vexal-cli replace (the baseline) renaming the
# same many empty files in one folder, side by side in one run:
#   replace  vexal-cli replace -c file_ item_ --dir FOLDER;
#   regex    vexal-cli regex -c '^file_' item_ --dir FOLDER.
# The files are made anew before every timed run. Each round times the two
# once; the figures are the medians over the rounds.
#
# Usage: bench/cli_regex_bench.sh [FILES [ROUNDS]]     (default 100000 files, 3 rounds)
# Environment: BUILD_DIR  build folder of vexal-cli (default build/native, configured
#                         with the `native` preset when it is that one);
#              VEXAL_CLI  a vexal-cli to use instead of building one;
#              BENCH_DIR  where the temporary folder goes (default $TMPDIR or /tmp).
set -euo pipefail
cd "$(dirname "$0")/.."

files="${1:-100000}"
rounds="${2:-3}"
BUILD_DIR="${BUILD_DIR:-build/native}"

if [ -z "${VEXAL_CLI:-}" ]; then
    if [ "$BUILD_DIR" = build/native ]; then
        cmake --preset native >/dev/null
    else
        cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    cmake --build "$BUILD_DIR" --target vexal-cli >/dev/null
    VEXAL_CLI="$BUILD_DIR/cli/vexal-cli"
fi

work="$(mktemp -d "${BENCH_DIR:-${TMPDIR:-/tmp}}/vexal-regex-bench-XXXXXX")"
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
    local renamed
    renamed="$(find "$folder" -maxdepth 1 -type f -name 'item_*' | wc -l)"
    if [ "$renamed" -ne "$files" ]; then
        echo "cli_regex_bench: $1 renamed $renamed of $files files" >&2
        exit 1
    fi
}

now_ns() { date +%s%N; }

# Prints the seconds one command takes over freshly made files.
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

run_replace() { "$VEXAL_CLI" replace -c file_ item_ --dir "$folder"; }
run_regex() { "$VEXAL_CLI" regex -c '^file_' item_ --dir "$folder"; }

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

fstype="$(findmnt -n -o FSTYPE -T "$work" 2>/dev/null || stat -f -c %T "$work")"
echo "Renaming $files empty files on $fstype ($work), $rounds rounds"
replace_times=()
regex_times=()
for round in $(seq 1 "$rounds"); do
    replace_times+=("$(time_tool replace run_replace)")
    regex_times+=("$(time_tool regex run_regex)")
    printf 'round %d: replace %s s   regex %s s\n' "$round" \
        "${replace_times[-1]}" "${regex_times[-1]}"
done

replace="$(median "${replace_times[@]}")"
regex="$(median "${regex_times[@]}")"
awk -v replace="$replace" -v regex="$regex" -v files="$files" 'BEGIN {
    printf "\nmedian (per file)\n"
    printf "  vexal-cli replace  %7.3f s  (%5.2f us)\n", replace, replace * 1e6 / files
    printf "  vexal-cli regex    %7.3f s  (%5.2f us)\n", regex, regex * 1e6 / files
    printf "\nregex / replace   %.2f   (goal: at most 1.10)\n", regex / replace
}'
