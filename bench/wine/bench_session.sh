# shellcheck shell=bash
# Sourced by the Wine benchmarks: the Wine session they run in, a scratch
# folder for their files, and the run of one bench program.
#
#   build_bench_target BUILD_DIR TARGET         # configures the build when missing
#   make_bench_files ROOT COUNT PER_FOLDER      # ROOT/d000/file_000001.txt ...
#   bench_session_start STATE_DIR WORK_PREFIX   # sets work (the scratch folder)
#   run_bench_exe WHAT COUNT program.exe ARG... # fills result[COUNT.key]
#   bench_session_stop
# Sources scripts/wine-env.sh; the caller sets repo first.

# shellcheck source=../../scripts/wine-env.sh
source "$repo/scripts/wine-env.sh"

# Builds TARGET in the MinGW build BUILD_DIR, configuring it first when it is
# not configured yet. Run from the repository root (the presets live there).
build_bench_target() {
    local build_dir=$1 target=$2
    if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
        cmake --preset mingw -B "$build_dir" >/dev/null
    fi
    cmake --build "$build_dir" --target "$target" >/dev/null
}

# Makes COUNT empty files ROOT/d000/file_000001.txt ..., PER_FOLDER to a folder.
make_bench_files() {
    local root=$1 count=$2 per_folder=$3 folder
    for ((folder = 0; folder * per_folder < count; folder++)); do
        mkdir -p "$(printf '%s/d%03d' "$root" "$folder")"
    done
    seq 1 "$count" | awk -v root="$root" -v per="$per_folder" \
        '{ printf "%s/d%03d/file_%06d.txt\n", root, int(($1 - 1) / per), $1 }' | xargs touch
}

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
