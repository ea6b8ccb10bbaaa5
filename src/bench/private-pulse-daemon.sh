#!/usr/bin/env bash
# A PulseAudio daemon of our own, in the foreground, for measuring what a
# paced device really plays: one null sink "orvalle34_null" that plays in
# real time like a sound card, with a monitor that records it. It listens on
# FOLDER/native and nowhere else (no session bus, no X11 property, no default
# socket), and keeps its home and state in FOLDER, so nothing of a user's
# daemon is read or written. The benchmark and the tests start it:
#   private-pulse-daemon.sh FOLDER
set -eu
folder=$1
exec env -i PATH="$PATH" HOME="$folder" PULSE_RUNTIME_PATH="$folder" PULSE_STATE_PATH="$folder/state" \
  XDG_CONFIG_HOME="$folder/config" XDG_RUNTIME_DIR="$folder" \
  pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 --disable-shm=yes \
  --realtime=no --high-priority=no --log-level=error \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$folder/native" \
  -L "module-null-sink sink_name=orvalle34_null rate=48000 format=s16le channels=2"
