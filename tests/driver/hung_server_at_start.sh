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
took_ms=$((($(date +%s%N) - started) / 1000000))
echo "ended $took_ms ms after the launch"
# The window, the textures and the shader come first; then a few seconds'
# patience for the device. (The sound library gives up on its own only
# after half a minute, if at all.)
[ "$took_ms" -le 20000 ] || { echo "FAIL: the intro waited $took_ms ms for a device that does not answer" >&2; exit 1; }
exit "$status"
