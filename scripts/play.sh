#!/usr/bin/env bash
# Builds what is missing and plays the intro. Without a display it plays on a
# virtual one (and on ALSA's null device when there is no sound card), with a
# progress line every second.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" >/dev/null

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/orvalle34"
fi

echo "play: no display here; playing on a virtual display"
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display
if ! grep -q '^ *[0-9]' /proc/asound/cards 2>/dev/null; then
  echo "play: no sound card here; the tune goes to ALSA's null device"
  export ALSA_CONFIG_PATH=$root/tests/support/alsa-null.conf
fi
"$root/build/orvalle34-headless" | grep -v -E '^(INFO|WARNING):'
