#!/usr/bin/env bash
# Builds what is missing and plays the intro. Without a display there is no
# one to watch it live, so it records the show as a video file instead, on a
# virtual display, and says where the file is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: scripts/play.sh
Builds what is missing and plays the intro; without a display, records it to build/orvalle34.mp4."
source "$root/scripts/tool-options.sh"
[ $# -eq 0 ] || usage_error "unknown argument: $1"
bash "$root/scripts/build.sh"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/orvalle34"
fi

video=$root/build/orvalle34.mp4
echo "play: no display here; recording the show to a video file on a virtual display"
display=$(bash "$root/scripts/virtual-display.sh" start)
trap 'bash "$root/scripts/virtual-display.sh" stop "$display"' EXIT
export DISPLAY=$display
"$root/build/orvalle34-capture" --out "$video"
echo "play: the show is in $video"
