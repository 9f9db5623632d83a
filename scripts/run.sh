#!/usr/bin/env bash
# Builds Vexal and starts it, installing what is missing on a Debian machine.
# The Windows program runs under Wine: on your display when DISPLAY is set,
# otherwise in an Xvfb of its own (a screenshot is saved under build/).
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/run-windows.sh "$@"
