# shellcheck shell=bash
# Sourced by the Wine benchmarks: the Wine session they run in, a scratch
# folder for their files, and the run of one bench program.
#
#   bench_session_start STATE_DIR WORK_PREFIX   # sets work (the scratch folder)
#   run_bench_exe WHAT COUNT program.exe ARG... # fills result[COUNT.key]
#   bench_session_stop
# Sources scripts/wine-env.sh; the caller sets repo first.

# shellcheck source=../../scripts/wine-env.sh
source "$repo/scripts/wine-env.sh"

bench_session_stop() {
    vexal_wine_stop
    rm -rf "$work"
}

bench_session_start() {
    local state_dir=$1 work_prefix=$2
    work=$(mktemp -d "$work_prefix.XXXXXX") || return 1
    vexal_wine_start "$state_dir" || return 1
    trap 'bench_session_stop; exit 130' INT TERM
}

windows_path() { echo "Z:${1//\//\\}"; }

# Runs a bench program under Wine and prints its output. Its line
# "RESULT key=seconds ..." goes into result[COUNT.key]. Fails, naming WHAT,
# when the program fails.
run_bench_exe() {
    local what=$1 count=$2 output status field line
    shift 2
    # The Windows program ends its lines with CR LF.
    output=$(vexal_wine_run "$@" | tr -d '\r')
    status=$? # the program's status: pipefail is on
    echo "$output"
    if ((status != 0)); then
        echo "$what: $(basename "$1") failed for a count of $count" >&2
        return 1
    fi
    line=$(grep '^RESULT ' <<<"$output")
    for field in ${line#RESULT }; do
        result[$count.${field%%=*}]=${field#*=}
    done
}
