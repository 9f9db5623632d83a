#!/usr/bin/env bash
# The maximum resident size of vexal-cli renaming every file of one folder
# (replace -c file_ item_ --dir FOLDER), at 10,000, 100,000 and 1,000,000 empty
# files, as /usr/bin/time -v reports it, and that of a --check over the renamed
# folder beside it; and, at the same counts, the time of a --check over the
# folder against a --dry-run over it (both rename nothing, so one folder
# serves every round).
#
# Usage: bench/cli_memory_bench.sh [COUNT...]     (default 10000 100000 1000000)
# Environment: VEXAL_CLI  the vexal-cli to measure (default build/native/cli/vexal-cli);
#              ROUNDS     timed rounds of --check and --dry-run (default 3; medians);
#              BENCH_DIR  where the temporary folder goes (default $TMPDIR or /tmp).
set -euo pipefail
cd "$(dirname "$0")/.."

VEXAL_CLI="${VEXAL_CLI:-build/native/cli/vexal-cli}"
ROUNDS="${ROUNDS:-3}"
counts=("$@")
[ ${#counts[@]} -eq 0 ] && counts=(10000 100000 1000000)
[ -x /usr/bin/time ] || scripts/ensure-packages.sh bench

work="$(mktemp -d "${BENCH_DIR:-${TMPDIR:-/tmp}}/vexal-memory-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
folder="$work/files"
# The runs journal into the scratch folder, never into the user's journal.
export VEXAL_JOURNAL="$work/journal"

make_files() {
    rm -rf "$folder" "$VEXAL_JOURNAL"
    mkdir "$folder"
    (cd "$folder" && seq 1 "$1" | awk '{ printf "file_%07d.txt\n", $1 }' | xargs touch)
}

# Prints the maximum resident size in kB of the command, which must succeed.
max_rss_kb() {
    local report="$work/time.txt"
    /usr/bin/time -v -o "$report" "$@" >/dev/null
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$report"
}

seconds_of() {
    local start end
    start="$(date +%s%N)"
    "$@" >/dev/null || true  # --check answers 1 when it finds a failing row
    end="$(date +%s%N)"
    awk -v ns="$((end - start))" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%10s %12s %10s %12s %8s %10s %10s %8s\n' files "rename kB" "B/file" "check kB" "kB ratio" \
    "dry-run s" "check s" ratio
for count in "${counts[@]}"; do
    make_files "$count"
    rss="$(max_rss_kb "$VEXAL_CLI" replace -c file_ item_ --dir "$folder")"
    renamed="$(find "$folder" -maxdepth 1 -name 'item_*' | wc -l)"
    if [ "$renamed" -ne "$count" ]; then
        echo "cli_memory_bench: renamed $renamed of $count files" >&2
        exit 1
    fi
    dry=()
    check=()
    check_kb="-"
    if "$VEXAL_CLI" --help | grep -q -- '--check'; then
        check_kb="$(max_rss_kb "$VEXAL_CLI" replace -c item_ file_ --dir "$folder" --check || true)"
        for _ in $(seq 1 "$ROUNDS"); do
            dry+=("$(seconds_of "$VEXAL_CLI" replace -c item_ file_ --dir "$folder" --dry-run)")
            check+=("$(seconds_of "$VEXAL_CLI" replace -c item_ file_ --dir "$folder" --check)")
        done
        d="$(median "${dry[@]}")"
        c="$(median "${check[@]}")"
    else
        d="-"
        c="-"
    fi
    awk -v n="$count" -v kb="$rss" -v ckb="$check_kb" -v d="$d" -v c="$c" 'BEGIN {
        ratio = (d == "-" || d == 0) ? "-" : sprintf("%.2f", c / d)
        kbRatio = (ckb == "-") ? "-" : sprintf("%.2f", ckb / kb)
        printf "%10d %12d %10.0f %12s %8s %10s %10s %8s\n", n, kb, kb * 1024 / n, ckb, kbRatio, d, c, ratio
    }'
done
