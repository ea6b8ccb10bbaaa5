#!/usr/bin/env bash
# Builds what is missing and plays the intro. Without a display there is no
# one to watch it live, so it records the show as a video file instead, on a
# virtual display, and says where the file is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/orvalle34"
fi

video=$root/build/orvalle34.mp4
echo "play: no display here; recording the show to a video file on a virtual display"
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display
"$root/build/orvalle34-capture" --out "$video"
echo "play: the show is in $video"
