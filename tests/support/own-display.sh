#!/usr/bin/env bash
# Runs a test on a virtual 1920 x 1080 display of its own, on a number no
# other test holds, so that no other test can stop it, fill its client slots
# or leave windows on it:
#   own-display.sh COMMAND [ARGUMENT...]
# The display goes when the command ends, whichever way it ends.
set -u
source "$(dirname "$0")/../../scripts/own-xvfb.sh"
log=$(mktemp)
trap 'stop_own_xvfb; rm -f "$log"' EXIT
start_own_xvfb "$log" -screen 0 1920x1080x24 -nolisten tcp ||
  { echo "own-display: Xvfb did not start:" >&2; cat "$log" >&2; exit 1; }
export DISPLAY=$xvfb_display
"$@"
