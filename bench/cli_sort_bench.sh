#!/usr/bin/env bash
# What --sort costs vexal-cli: a dry run over every file of one folder
# (replace -c file_ item_ --dir FOLDER --dry-run) with --sort none, natural and
# name, timed in turns in each round over the same folder of COUNT empty
# files file_0000001.txt ... (which --dir lists in the file system's order,
# not sorted). Prints the medians and each order's ratio to --sort none, the
# baseline of the same binary in the same rounds.
#
# Usage: bench/cli_sort_bench.sh [COUNT]          (default 1000000)
# Environment: VEXAL_CLI  the vexal-cli to measure (default build/native/cli/vexal-cli);
#                         several, separated by ':', are measured in the same rounds;
#              ROUNDS     timed rounds (default 5; medians);
#              BENCH_DIR  where the temporary folder goes (default $TMPDIR or /tmp).
set -euo pipefail
cd "$(dirname "$0")/.."

COUNT="${1:-1000000}"
ROUNDS="${ROUNDS:-5}"
IFS=: read -r -a clis <<<"${VEXAL_CLI:-build/native/cli/vexal-cli}"
orders=(none natural name)

work="$(mktemp -d "${BENCH_DIR:-${TMPDIR:-/tmp}}/vexal-sort-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
folder="$work/files"
mkdir "$folder"
(cd "$folder" && seq 1 "$COUNT" | awk '{ printf "file_%07d.txt\n", $1 }' | xargs touch)
# Nothing is renamed; the journal would only be read.
export VEXAL_JOURNAL="$work/journal"

seconds_of() {
    local start end
    start="$(date +%s%N)"
    "$@" >/dev/null
    end="$(date +%s%N)"
    awk -v ns="$((end - start))" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A times
for _ in $(seq 1 "$ROUNDS"); do
    for c in "${!clis[@]}"; do
        for order in "${orders[@]}"; do
            times[$c,$order]+=" $(seconds_of "${clis[$c]}" replace -c file_ item_ --dir "$folder" \
                --dry-run --sort "$order")"
        done
    done
done

echo "$COUNT files, medians of $ROUNDS rounds"
printf '%-40s %8s %8s %8s %9s %9s\n' vexal-cli none natural name natural/n name/n
for c in "${!clis[@]}"; do
    # shellcheck disable=SC2086  # the times are a list of words
    none="$(median ${times[$c,none]})"
    natural="$(median ${times[$c,natural]})"
    name="$(median ${times[$c,name]})"
    awk -v cli="${clis[$c]}" -v n="$none" -v t="$natural" -v m="$name" 'BEGIN {
        printf "%-40s %8s %8s %8s %9.2f %9.2f\n", cli, n, t, m, t / n, m / n
    }'
done
