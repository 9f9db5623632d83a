#!/usr/bin/env bash
# The maximum resident size and the time of vexal-cli over one folder of
# COUNT empty files, at 10,000, 100,000 and 1,000,000 files, as
# /usr/bin/time reports them (medians of ROUNDS), for:
#   run       replace -c file_ item_ --dir FOLDER, which renames every file
#             (each round renames them back afterwards, unmeasured);
#   no-match  replace -c zzz_ yyy_ --dir FOLDER: the run's work in memory
#             (the listing, the list, the pass's transforms) without a rename
#             or a journal, the baseline of the planned commands' time;
#   --check   replace -c item_ file_ --dir FOLDER --check, over the renamed files;
#   --dry-run the same with --dry-run.
# The ratios are --check's and --dry-run's memory against the run's, and
# their time against no-match's, of the same binary in the same rounds.
#
# Usage: bench/cli_memory_bench.sh [COUNT...]     (default 10000 100000 1000000)
# Environment: VEXAL_CLI  the vexal-cli to measure (default build/native/cli/vexal-cli);
#                         A:B measures several, each in turn in every round;
#              ROUNDS     rounds (default 5; medians);
#              BENCH_DIR  where the temporary folder goes (default $TMPDIR or /tmp).
set -euo pipefail
cd "$(dirname "$0")/.."

IFS=: read -r -a binaries <<<"${VEXAL_CLI:-build/native/cli/vexal-cli}"
ROUNDS="${ROUNDS:-5}"
counts=("$@")
[ ${#counts[@]} -eq 0 ] && counts=(10000 100000 1000000)
[ -x /usr/bin/time ] || scripts/ensure-packages.sh bench

work="$(mktemp -d "${BENCH_DIR:-${TMPDIR:-/tmp}}/vexal-memory-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
folder="$work/files"
# The runs journal into the scratch folder, never into the user's journal.
export VEXAL_JOURNAL="$work/journal"

make_files() {
    rm -rf "$folder"
    mkdir "$folder"
    (cd "$folder" && seq 1 "$1" | awk '{ printf "file_%07d.txt\n", $1 }' | xargs touch)
}

# Prints "SECONDS KB" of the command: the wall time around it (/usr/bin/time
# gives hundredths only) and its maximum resident size. --check and --dry-run
# answer 1 when a row would fail, which none does here, so any status but 0
# stops the bench.
measure() {
    local report="$work/time.txt" start end
    start="$(date +%s%N)"
    if ! /usr/bin/time -f '%M' -o "$report" "$@" >/dev/null; then
        echo "cli_memory_bench: failed: $*" >&2
        exit 1
    fi
    end="$(date +%s%N)"
    awk -v ns="$((end - start))" -v kb="$(cat "$report")" 'BEGIN { printf "%.3f %d\n", ns / 1e9, kb }'
}

# Stops the bench unless every file's name starts with PREFIX.
expect_named() {
    local named
    named="$(find "$folder" -maxdepth 1 -name "$1*" | wc -l)"
    if [ "$named" -ne "$count" ]; then
        echo "cli_memory_bench: $named of $count files are named $1..." >&2
        exit 1
    fi
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-28s %9s %10s %7s %8s %10s %7s %10s %7s %6s %6s %6s %6s\n' vexal-cli files "run kB" "run s" \
    "none s" "check kB" "check s" "dry kB" "dry s" "c/run" "d/run" "c/none" "d/none"
for count in "${counts[@]}"; do
    make_files "$count"
    declare -A samples=()
    for _ in $(seq 1 "$ROUNDS"); do
        for at in "${!binaries[@]}"; do
            cli="${binaries[$at]}"
            rm -f "$VEXAL_JOURNAL"
            read -r s kb < <(measure "$cli" replace -c file_ item_ --dir "$folder")
            expect_named item_
            samples[$at.run_s]+=" $s"
            samples[$at.run_kb]+=" $kb"
            read -r s kb < <(measure "$cli" replace -c zzz_ yyy_ --dir "$folder")
            samples[$at.none_s]+=" $s"
            for mode in check dry-run; do
                read -r s kb < <(measure "$cli" replace -c item_ file_ --dir "$folder" "--$mode")
                samples[$at.${mode}_s]+=" $s"
                samples[$at.${mode}_kb]+=" $kb"
            done
            rm -f "$VEXAL_JOURNAL"
            "$cli" replace -c item_ file_ --dir "$folder" >/dev/null
            expect_named file_
        done
    done
    for at in "${!binaries[@]}"; do
        m() { median ${samples[$at.$1]}; }
        awk -v cli="${binaries[$at]}" -v n="$count" -v rkb="$(m run_kb)" -v rs="$(m run_s)" \
            -v ns="$(m none_s)" -v ckb="$(m check_kb)" -v cs="$(m check_s)" \
            -v dkb="$(m dry-run_kb)" -v ds="$(m dry-run_s)" 'BEGIN {
            printf "%-28s %9d %10d %7.3f %8.3f %10d %7.3f %10d %7.3f %6.2f %6.2f %6s %6s\n",
                cli, n, rkb, rs, ns, ckb, cs, dkb, ds, ckb / rkb, dkb / rkb,
                (ns > 0 ? sprintf("%.2f", cs / ns) : "-"), (ns > 0 ? sprintf("%.2f", ds / ns) : "-")
        }'
    done
    unset samples
done
