#!/usr/bin/env bash
# What the rename journal costs vexal-cli, and how long undo takes, side by
# side in one run over FILES empty files in one folder:
#   raw      bench/raw_rename.c: reads the folder, then one renameat2 per file
#   off      VEXAL_JOURNAL_OFF=1 vexal-cli replace -c file_ item_ --dir FOLDER
#   journal  the same run, journaled (a fresh journal beside the folder)
#   undo     vexal-cli undo of the journaled run
# Every run goes through /usr/bin/time (the same wrapper for all, timed to the
# microsecond around it), and the journaled run and its undo are measured
# with their maximum resident size, so that undo is measured against the run
# it takes back. With VEXAL_CLI_BEFORE=OLD each round also times OLD's
# journaled run (a build before a change), so that both builds meet the same
# load in one run.
# The files are made anew before each renaming run, and each run is checked
# to have renamed (or put back) every file. Odd rounds run raw, "off" and the
# journaled run in that order, even rounds the other way round, so that none
# always meets the caches another left. The figures are the medians over the
# rounds, and the medians of the rounds' own ratios.
#
# Usage: bench/cli_journal_bench.sh [FILES [ROUNDS]]    (default 100000 files, 5 rounds)
# Environment: BUILD_DIR  build folder (default build/native);
#              VEXAL_CLI  a vexal-cli to use instead of building one (raw_rename
#                         is still taken from BUILD_DIR);
#              VEXAL_CLI_BEFORE  another vexal-cli whose journaled run is timed
#                         in each round too, beside this one's;
#              BENCH_DIR  where the temporary folder goes (default $TMPDIR or /tmp).
set -euo pipefail
cd "$(dirname "$0")/.."

files="${1:-100000}"
rounds="${2:-5}"
BUILD_DIR="${BUILD_DIR:-build/native}"
[ -x /usr/bin/time ] || scripts/ensure-packages.sh bench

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

work="$(mktemp -d "${BENCH_DIR:-${TMPDIR:-/tmp}}/vexal-journal-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
folder="$work/files"
journal="$work/journal"

make_files() {
    rm -rf "$folder" "$journal"
    mkdir "$folder"
    (cd "$folder" && seq 1 "$files" | awk '{ printf "file_%06d.txt\n", $1 }' | xargs touch)
    sync -f "$folder"
    sleep 1  # let the freeing of the previous folder settle
}

check_names() {
    local prefix="$1" what="$2" count
    count="$(find "$folder" -maxdepth 1 -type f -name "${prefix}*" | wc -l)"
    if [ "$count" -ne "$files" ]; then
        echo "cli_journal_bench: $what left $count of $files files named $prefix..." >&2
        exit 1
    fi
}

now_ns() { date +%s%N; }

# Prints the seconds a program takes (through /usr/bin/time, as every run
# here) and its maximum resident size in kB.
timed_with_memory() {
    local start end
    start="$(now_ns)"
    /usr/bin/time -f '%M' -o "$work/measured.txt" "$@"
    end="$(now_ns)"
    awk -v ns="$((end - start))" -v kb="$(cat "$work/measured.txt")" \
        'BEGIN { printf "%.3f %s\n", ns / 1e9, kb }'
}

# Prints the seconds a program takes.
timed() {
    local seconds kb
    read -r seconds kb < <(timed_with_memory "$@")
    printf '%s' "$seconds"
}

run_raw() { timed "$raw_rename" "$folder" file_ item_; }
run_off() { timed env VEXAL_JOURNAL_OFF=1 "$VEXAL_CLI" replace -c file_ item_ --dir "$folder"; }
run_before() { timed env VEXAL_JOURNAL="$journal" "$VEXAL_CLI_BEFORE" replace -c file_ item_ --dir "$folder"; }
run_journaled() { VEXAL_JOURNAL="$journal" "$VEXAL_CLI" replace -c file_ item_ --dir "$folder"; }
run_undo() { VEXAL_JOURNAL="$journal" "$VEXAL_CLI" undo; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "vexal-cli journal, $files files, $rounds rounds, in $(df -T "$work" | awk 'NR == 2 { print $2 }') ($work)"
printf '%-6s %10s %10s %10s %10s %14s %12s %12s %10s\n' round raw off journal undo journal-bytes journal-kB undo-kB before
raw_times=() off_times=() journal_times=() undo_times=() journal_kbs=() undo_kbs=() before_times=()
time_raw() {
    make_files
    raw="$(run_raw)"
    check_names item_ "the raw loop"
}
time_off() {
    make_files
    off="$(run_off)"
    check_names item_ "the run without journal"
}
before="-"
time_before() {
    [ -n "${VEXAL_CLI_BEFORE:-}" ] || return 0
    make_files
    before="$(run_before)"
    check_names item_ "the journaled run of $VEXAL_CLI_BEFORE"
}
time_journaled() {
    make_files
    read -r on on_kb < <(timed_with_memory env VEXAL_JOURNAL="$journal" "$VEXAL_CLI" replace -c file_ item_ --dir "$folder")
    check_names item_ "the journaled run"
    bytes="$(stat -c %s "$journal")"
    sync -f "$folder"
    read -r undo undo_kb < <(timed_with_memory env VEXAL_JOURNAL="$journal" "$VEXAL_CLI" undo)
    check_names file_ "undo"
}
ratios=() raw_ratios=() undo_ratios=() undo_memory_ratios=() before_ratios=()
for round in $(seq 1 "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
        time_raw; time_off; time_journaled; time_before
    else
        time_before; time_journaled; time_off; time_raw
    fi
    printf '%-6s %10s %10s %10s %10s %14s %12s %12s %10s\n' "$round" "$raw" "$off" "$on" "$undo" "$bytes" \
        "$on_kb" "$undo_kb" "$before"
    if [ "$before" != "-" ]; then
        before_times+=("$before")
        before_ratios+=("$(awk -v raw="$raw" -v b="$before" 'BEGIN { printf "%.3f", b / raw }')")
    fi
    raw_times+=("$raw") off_times+=("$off") journal_times+=("$on") undo_times+=("$undo")
    journal_kbs+=("$on_kb") undo_kbs+=("$undo_kb")
    undo_ratios+=("$(awk -v on="$on" -v undo="$undo" 'BEGIN { printf "%.3f", undo / on }')")
    undo_memory_ratios+=("$(awk -v on="$on_kb" -v undo="$undo_kb" 'BEGIN { printf "%.3f", undo / on }')")
    ratios+=("$(awk -v off="$off" -v on="$on" 'BEGIN { printf "%.3f", on / off }')")
    raw_ratios+=("$(awk -v raw="$raw" -v on="$on" 'BEGIN { printf "%.3f", on / raw }')")
done

raw_median="$(printf '%s\n' "${raw_times[@]}" | median)"
off_median="$(printf '%s\n' "${off_times[@]}" | median)"
on_median="$(printf '%s\n' "${journal_times[@]}" | median)"
undo_median="$(printf '%s\n' "${undo_times[@]}" | median)"
on_kb_median="$(printf '%s\n' "${journal_kbs[@]}" | median)"
undo_kb_median="$(printf '%s\n' "${undo_kbs[@]}" | median)"
printf '%-6s %10s %10s %10s %10s %14s %12s %12s\n' median "$raw_median" "$off_median" "$on_median" \
    "$undo_median" "" "$on_kb_median" "$undo_kb_median"
# Not timed: a journaled run killed (SIGKILL) half way, then undo, must give
# every file its name back.
make_files
set +e
VEXAL_TEST_KILL_AFTER_RENAMES=$((files / 2)) run_journaled
killed=$?
set -e
[ "$killed" -eq 137 ] || { echo "cli_journal_bench: the run was not killed ($killed)" >&2; exit 1; }
run_undo
check_names file_ "undo after a run killed after $((files / 2)) renames"
echo "killed after $((files / 2)) renames, undo put back all $files files"

# Not timed: the memory of renaming one file once the journal holds a pass
# over every file (opening the journal must not hold that pass's intents).
make_files
run_journaled
single="$work/single"
mkdir "$single"
touch "$single/one.txt"
single_kb="$(/usr/bin/time -f %M -o "$work/time.txt" env VEXAL_JOURNAL="$journal" \
    "$VEXAL_CLI" replace one two --dir "$single" >/dev/null && cat "$work/time.txt")"
[ -e "$single/two.txt" ] || { echo "cli_journal_bench: the one file was not renamed" >&2; exit 1; }
echo "one file renamed after a pass over $files files ($(stat -c %s "$journal") journal bytes after it): $single_kb kB max RSS"

ratio_median="$(printf '%s\n' "${ratios[@]}" | median)"
raw_ratio_median="$(printf '%s\n' "${raw_ratios[@]}" | median)"
undo_ratio_median="$(printf '%s\n' "${undo_ratios[@]}" | median)"
undo_memory_median="$(printf '%s\n' "${undo_memory_ratios[@]}" | median)"
awk -v raw="$raw_median" -v off="$off_median" -v on="$on_median" -v undo="$undo_median" \
    -v r="$ratio_median" -v rr="$raw_ratio_median" -v ur="$undo_ratio_median" \
    -v on_kb="$on_kb_median" -v undo_kb="$undo_kb_median" -v umr="$undo_memory_median" 'BEGIN {
    printf "journal / raw: %.3f of the medians, %.3f the median of the rounds (goal at most 1.08)\n", on / raw, rr
    printf "off / raw: %.3f of the medians\n", off / raw
    printf "journal / off: %.3f of the medians, %.3f the median of the rounds\n", on / off, r
    printf "undo / journaled run, time: %.3f of the medians, %.3f the median of the rounds (goal at most 1.3)\n", undo / on, ur
    printf "undo / journaled run, max RSS: %.3f of the medians, %.3f the median of the rounds (goal at most 1.5)\n", undo_kb / on_kb, umr }'
if [ ${#before_times[@]} -gt 0 ]; then
    before_median="$(printf '%s\n' "${before_times[@]}" | median)"
    before_ratio_median="$(printf '%s\n' "${before_ratios[@]}" | median)"
    awk -v raw="$raw_median" -v b="$before_median" -v br="$before_ratio_median" 'BEGIN {
        printf "before / raw: %.3f of the medians, %.3f the median of the rounds\n", b / raw, br }'
fi
