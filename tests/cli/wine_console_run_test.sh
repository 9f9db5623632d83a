#!/usr/bin/env bash
# The console runner of vexal-cli.exe (scripts/wine-console-run.sh) starts
# Wine's server and services once: the calls after it find them running and
# only run the program, and a call after the server ended starts them again.
# Every start is a line of STATE_DIR/starts.log.
#
#   tests/cli/wine_console_run_test.sh RUNNER PROGRAM.exe STATE_DIR
set -uo pipefail

if (($# != 3)); then
    echo "usage: $0 RUNNER PROGRAM.exe STATE_DIR" >&2
    exit 2
fi
runner=$1 program=$2
export VEXAL_WINE_CONSOLE_DIR=$3
readonly CALLS=3
starts_log=$VEXAL_WINE_CONSOLE_DIR/starts.log
failures=0

check() {
    local what=$1 expected=$2 actual=$3
    if [[ "$expected" == "$actual" ]]; then
        echo "ok: $what"
    else
        echo "FAILED: $what: expected $expected, got $actual" >&2
        failures=$((failures + 1))
    fi
}

starts() {
    if [[ -f "$starts_log" ]]; then
        grep -c 'starting the server and services' "$starts_log"
    else
        echo 0
    fi
}

# Runs the program; prints its exit status and first line.
call() {
    local output status
    output=$("$runner" "$program" --version 2>&1)
    status=$?
    echo "$status ${output%%$'\n'*}"
}

"$runner" --stop "$program"
before=$(starts)
for ((i = 1; i <= CALLS; i++)); do
    check "call $i runs the program" "0 vexal-cli" "$(call | cut -d' ' -f1-2)"
done
check "$CALLS calls after a stop start Wine once" 1 $(($(starts) - before))

"$runner" --stop "$program"
before=$(starts)
check "the call after a stop runs the program" "0 vexal-cli" "$(call | cut -d' ' -f1-2)"
check "the call after a stop starts Wine again" 1 $(($(starts) - before))

"$runner" --stop "$program"
exit $((failures > 0))
