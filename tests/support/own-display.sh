#!/usr/bin/env bash
# Runs a test on a virtual 1920 x 1080 display of its own, on a number Xvfb
# finds free, so that no other test can stop it, fill its client slots or
# leave windows on it:
#   own-display.sh COMMAND [ARGUMENT...]
# The display goes when the command ends, whichever way it ends.
set -u
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$number" >"$number.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$number" "$number.log"' EXIT
# Xvfb writes the number once it accepts clients.
for _ in $(seq 300); do
  [ -s "$number" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
[ -s "$number" ] || { echo "own-display: Xvfb did not start:" >&2; cat "$number.log" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$number")
export DISPLAY
"$@"
