#!/usr/bin/env bash
# A sound server that hangs at launch (stopped, not dead) is a device that
# does not answer: the intro ends with the same message as without one,
# instead of waiting for it for ever.
#   hung_server_at_start.sh <intro>
set -u
here=$(dirname "$0")
work=$(mktemp -d)
trap 'kill -CONT ${paced_audio_pid:-} 2>/dev/null; stop_paced_audio; rm -rf "$work"' EXIT
source "$here/../support/paced-audio.sh"
start_paced_audio "$work/pulse" || { echo "FAIL: the paced audio device did not start" >&2; exit 1; }
kill -STOP "$paced_audio_pid"
started=$(date +%s%N)
"$here/expect_startup_failure.sh" "Failed to initialize AudioDevice" "" "$1" \
  PULSE_SERVER="$PULSE_SERVER" ALSA_CONFIG_PATH="$here/../support/alsa-missing.conf"
status=$?
echo "ended $((($(date +%s%N) - started) / 1000000)) ms after the launch"
exit "$status"
