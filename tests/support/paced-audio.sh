# A PulseAudio daemon of the test's own with a null sink, which plays in real
# time as a sound card does (ALSA's null device runs as fast as the stream is
# fed). Sourced by a test script; only that script's programs reach it, and
# it is stopped by stop_paced_audio.

# Starts the daemon with its home, state and socket in FOLDER and points
# PULSE_SERVER at it.
start_paced_audio() {  # folder
  local folder=$1
  mkdir -p "$folder"
  env -i PATH="$PATH" HOME="$folder" PULSE_RUNTIME_PATH="$folder" PULSE_STATE_PATH="$folder/state" \
    XDG_CONFIG_HOME="$folder/config" XDG_RUNTIME_DIR="$folder" \
    pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 --disable-shm=yes \
    --realtime=no --high-priority=no --log-level=error \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$folder/native" \
    -L "module-null-sink sink_name=orvalle34_null rate=48000 format=s16le channels=2" \
    >"$folder/log" 2>&1 &
  paced_audio_pid=$!
  for _ in $(seq 100); do
    [ -S "$folder/native" ] && break
    kill -0 "$paced_audio_pid" 2>/dev/null || { cat "$folder/log" >&2; return 1; }
    sleep 0.05
  done
  [ -S "$folder/native" ] || return 1
  export PULSE_SERVER="unix:$folder/native"
}

stop_paced_audio() {
  [ -n "${paced_audio_pid:-}" ] && kill "$paced_audio_pid" 2>/dev/null && wait "$paced_audio_pid" 2>/dev/null
  unset PULSE_SERVER paced_audio_pid
}
