# A PulseAudio daemon of the test's own with a null sink, which plays in real
# time as a sound card does (ALSA's null device runs as fast as the stream is
# fed). Sourced by a test script; only that script's programs reach it, and
# it is stopped by stop_paced_audio.

private_pulse_daemon="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../src/bench" && pwd)/private-pulse-daemon.sh"

# Starts the daemon with its home, state and socket in FOLDER and points
# PULSE_SERVER at it. Also starts it again on the same socket after
# kill_paced_audio.
start_paced_audio() {  # folder
  local folder=$1
  mkdir -p "$folder"
  rm -f "$folder/native"  # a killed daemon leaves its socket behind
  "$private_pulse_daemon" "$folder" >"$folder/log" 2>&1 &
  paced_audio_pid=$!
  for _ in $(seq 100); do
    [ -S "$folder/native" ] && break
    kill -0 "$paced_audio_pid" 2>/dev/null || { cat "$folder/log" >&2; return 1; }
    sleep 0.05
  done
  [ -S "$folder/native" ] || return 1
  export PULSE_SERVER="unix:$folder/native"
}

# Ends the daemon at once, as a crash would: its clients are cut off.
kill_paced_audio() {
  [ -n "${paced_audio_pid:-}" ] && kill -KILL "$paced_audio_pid" 2>/dev/null && wait "$paced_audio_pid" 2>/dev/null
  unset paced_audio_pid
}

stop_paced_audio() {
  [ -n "${paced_audio_pid:-}" ] && kill "$paced_audio_pid" 2>/dev/null && wait "$paced_audio_pid" 2>/dev/null
  unset PULSE_SERVER paced_audio_pid
}
