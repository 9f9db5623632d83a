#!/usr/bin/env bash
# Checks that each command of README.md works first, alone, on a fresh Debian
# machine: for each command it makes a minimal Debian bookworm root
# (debootstrap --variant=minbase, plus git, as a machine that cloned the
# repository has), clones the repository's committed HEAD into it, and runs
# the command there in a chroot, as root, without DISPLAY.
#
#   scripts/check-fresh-debian.sh [run|test|both]      (default: both)
#
# Each command gets a root of its own, so that neither profits from what the
# other installed. The mirror and the apt sources are this machine's own,
# read at run time. Everything lives in WORK_DIR (default
# build/fresh-debian): base.tar, a pristine root kept from the first
# debootstrap (FRESH_BASE=1 makes it anew); root-run/ and root-test/, the
# roots (removed after the run unless KEEP_ROOT=1); run.log and test.log;
# run-windows.png, the screenshot that run.sh saves without a display.
# CMAKE_BUILD_PARALLEL_LEVEL, CTEST_PARALLEL_LEVEL and FUZZ_SECONDS are
# passed into the root when set. Exits non-zero when a command failed.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work_dir=$(realpath -m "${WORK_DIR:-$repo/build/fresh-debian}")
readonly SUITE=bookworm
readonly PASSED_VARIABLES=(CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL FUZZ_SECONDS)
readonly CHROOT_PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
readonly CLONE=/root/vexal
# What a command leaves running in its root gets this long to end when told.
readonly STOP_SECONDS=10

log() { echo "check-fresh-debian: $*" >&2; }

usage() {
    log "usage: $0 [run|test|both]"
    exit 2
}

declare -A COMMAND_SCRIPTS=([run]=scripts/run.sh [test]=scripts/test.sh)
case "${1:-both}" in
    run | test) commands=("${1:-both}") ;;
    both) commands=(run test) ;;
    *) usage ;;
esac

if ((EUID != 0)); then
    log "needs root (debootstrap, mount and chroot)"
    exit 2
fi

# The first mirror of this machine's apt sources that serves the suite, from
# the one-line (.list) or the deb822 (.sources) format.
host_mirror() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        awk -v suite="$SUITE" '$1 == "deb" {
                i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                if ($(i + 1) == suite) { print $i; exit }
            }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] || continue
        # Stanzas are separated by blank lines; the first URI of a stanza
        # whose Suites name the suite.
        awk -v suite="$SUITE" 'BEGIN { RS = ""; FS = "\n" } {
                uri = ""; found = 0
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^URIs:/) { split($i, u, " "); uri = u[2] }
                    if ($i ~ /^Suites:/) { n = split($i, s, " "); for (k = 2; k <= n; k++) if (s[k] == suite) found = 1 }
                }
                if (found && uri != "") { print uri; exit }
            }' "$file"
    done
}

# The apt sources of the root are this machine's, so that it sees the same
# archive (updates and security included) as a machine set up here.
copy_apt_sources() {
    local root=$1 file
    rm -f "$root/etc/apt/sources.list"
    [[ -f /etc/apt/sources.list ]] && cp /etc/apt/sources.list "$root/etc/apt/"
    for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] && cp "$file" "$root/etc/apt/sources.list.d/"
    done
    cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
}

make_base() {
    local base=$work_dir/base.tar
    if [[ -f "$base" && "${FRESH_BASE:-0}" != 1 ]]; then
        return 0
    fi
    local mirror
    mirror=$(host_mirror | head -1)
    if [[ -z "$mirror" ]]; then
        log "no apt source of this machine serves $SUITE"
        return 1
    fi
    local staging=$work_dir/base-staging
    ensure_unmounted "$staging"
    rm -rf --one-file-system "$staging"
    log "debootstrap --variant=minbase --include=git $SUITE from $mirror"
    debootstrap --variant=minbase --include=git "$SUITE" "$staging" "$mirror" \
        >"$work_dir/debootstrap.log" 2>&1 || {
        log "debootstrap failed; see $work_dir/debootstrap.log"
        return 1
    }
    tar --numeric-owner -cpf "$base.partial" -C "$staging" .
    mv "$base.partial" "$base"
    rm -rf --one-file-system "$staging"
}

# The mount points at or below a folder, deepest first.
mounts_under() {
    local dir=$1
    awk -v dir="$dir" '$5 == dir || index($5, dir "/") == 1 { print $5 }' /proc/self/mountinfo |
        sort -r
}

ensure_unmounted() {
    local dir=$1 point
    [[ -d "$dir" ]] || return 0
    while read -r point; do
        [[ -n "$point" ]] || continue
        umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true
    done < <(mounts_under "$dir")
    if [[ -n "$(mounts_under "$dir")" ]]; then
        log "cannot unmount everything under $dir:"
        mounts_under "$dir" >&2
        return 1
    fi
}

# The processes whose root is the chroot: what the command left running
# (Wine's server and services, an Xvfb).
processes_in_root() {
    local root=$1 proc pid
    for proc in /proc/[0-9]*; do
        pid=${proc#/proc/}
        [[ "$(readlink "$proc/root" 2>/dev/null)" == "$root" ]] && echo "$pid"
    done
    return 0
}

stop_processes_in_root() {
    local root=$1 pids tries
    mapfile -t pids < <(processes_in_root "$root")
    ((${#pids[@]} > 0)) || return 0
    log "ending what the command left running in its root: ${pids[*]}"
    kill "${pids[@]}" 2>/dev/null || true
    for ((tries = 0; tries < STOP_SECONDS * 10; tries++)); do
        mapfile -t pids < <(processes_in_root "$root")
        ((${#pids[@]} > 0)) || return 0
        sleep 0.1
    done
    kill -KILL "${pids[@]}" 2>/dev/null || true
}

# Unmounts and removes a root; a root that still has a mount is never removed.
release_root() {
    local root=$1
    [[ -d "$root" ]] || return 0
    stop_processes_in_root "$root"
    ensure_unmounted "$root" || return 1
    if [[ "${KEEP_ROOT:-0}" != 1 ]]; then
        rm -rf --one-file-system "$root"
    fi
}

# /proc, /sys and /dev (with /dev/pts and /dev/shm) of this machine; the
# recursive binds are slaves, so that nothing done inside reaches back.
mount_root() {
    local root=$1
    mount -t proc proc "$root/proc" &&
        mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys" &&
        mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
}

prepare_root() {
    local root=$1
    release_root "$root" || return 1
    rm -rf --one-file-system "$root"
    mkdir -p "$root" &&
        tar --numeric-owner -xpf "$work_dir/base.tar" -C "$root" &&
        copy_apt_sources "$root" &&
        git clone --quiet --no-hardlinks "$repo" "$root$CLONE"
}

# Runs `bash SCRIPT` in the clone inside the root, with a clean environment
# as a fresh login would have, and no standard input.
run_in_root() {
    local root=$1 script=$2 log_file=$3
    local environment=(HOME=/root "PATH=$CHROOT_PATH" TERM=dumb)
    local variable
    for variable in "${PASSED_VARIABLES[@]}"; do
        [[ -n "${!variable:-}" ]] && environment+=("$variable=${!variable}")
    done
    chroot "$root" /usr/bin/env -i "${environment[@]}" \
        bash -c "cd $CLONE && bash $script" </dev/null 2>&1 | tee "$log_file"
}

check_command() {
    local command=$1
    local root=$work_dir/root-$command
    local log_file=$work_dir/$command.log
    local script=${COMMAND_SCRIPTS[$command]}
    # Called as a condition, where set -e does not act: each step says so.
    current_root=$root
    prepare_root "$root" || { log "could not make the root $root"; return 1; }
    mount_root "$root" || { log "could not mount /proc, /sys and /dev in $root"; return 1; }
    log "running 'bash $script' in a fresh $SUITE root ($root); log: $log_file"
    local status=0
    run_in_root "$root" "$script" "$log_file" || status=$?
    if [[ "$command" == run && -f "$root$CLONE/build/mingw/run-windows.png" ]]; then
        cp "$root$CLONE/build/mingw/run-windows.png" "$work_dir/run-windows.png"
        log "screenshot: $work_dir/run-windows.png"
    fi
    release_root "$root" || status=1
    current_root=
    return "$status"
}

current_root=
cleanup() {
    [[ -n "$current_root" ]] && release_root "$current_root"
    return 0
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

"$repo/scripts/ensure-packages.sh" fresh-debian
mkdir -p "$work_dir"
if [[ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]]; then
    log "note: the worktree has uncommitted changes; the roots get the committed HEAD only"
fi
make_base

failed=()
for command in "${commands[@]}"; do
    if check_command "$command"; then
        log "'bash ${COMMAND_SCRIPTS[$command]}' passed in a fresh root"
    else
        log "'bash ${COMMAND_SCRIPTS[$command]}' FAILED in a fresh root (see $work_dir/$command.log)"
        failed+=("$command")
    fi
done
if ((${#failed[@]} > 0)); then
    log "failed: ${failed[*]}"
    exit 1
fi
log "every command passed in a fresh $SUITE root"
