#!/usr/bin/env bash
# The intro on the screen an operator or a viewer asks for:
#   screen_options.sh <orvalle34> <orvalle34-frame> <info.png> <out dir> window|borderless|display2
#   window      --window 1280x720 on a 1920 x 1080 display: a 1280 x 720
#               window in its middle;
#   borderless  --borderless on a 1366 x 768 display: a window over all of it;
#   display2    --display 2 on two screens joined by Xinerama, 1920 x 1080
#               and 1366 x 768: a window over the second, whose size also
#               tells it from the first; and --display 3 is refused with
#               both listed.
# The intro starts on its closing slide (--from), which stands still; once
# the row log shows it, the window's area is photographed (kept in the out
# dir) and must be the frame tool's frame of that row fitted into it
# (check_fitted).
set -u
intro=$1 frame_tool=$2 info=$3 out=$4 case=$5
here=$(dirname "$0")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; stop_own_xvfb; rm -rf "$work"' EXIT
source "$here/../support/story.sh"
source "$here/../support/fitted-frame.sh"
source "$here/../support/screen.sh"
mkdir -p "$out"

row=2856
case $case in
  window) screen=1920x1080 options=(--window 1280x720) area=1280x720 at=320,180 ;;
  borderless) screen=1366x768 options=(--borderless) area=1366x768 at=0,0 ;;
  display2) options=(--display 2) area=1366x768 at=0,0 ;;
  *) fail "unknown case $case" ;;
esac
if [ "$case" = display2 ]; then
  keep_on_failure "$work/xvfb.log"
  start_own_xvfb "$work/xvfb.log" +xinerama -screen 0 1920x1080x24 -screen 1 1366x768x24 -nolisten tcp ||
    fail "Xvfb did not start with two screens"
  sized_display=$xvfb_display
  sized_display_pid=$xvfb_pid
  DISPLAY=$sized_display "$intro" --display 3 >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] && [ "$(head -n 1 "$work/err")" = "$(basename "$intro"): there is no display 3" ] ||
    fail "--display 3 on two screens: status $status, $(head -n 1 "$work/err")"
  grep -q '^  1: 1920x1080 at ' "$work/err" && grep -q '^  2: 1366x768 at ' "$work/err" ||
    fail "the refusal does not list both displays: $(cat "$work/err")"
else
  start_sized_display "$screen"
fi
# The frame tool draws on the test's own display.
"$frame_tool" --row "$row" --out "$work/reference" >/dev/null || fail "the frame tool failed"
kill -0 "$sized_display_pid" 2>/dev/null || fail "the display $sized_display is gone: $(grep -v _XSERVTrans "$work/xvfb.log" 2>/dev/null | tail -3)"
export DISPLAY=$sized_display
story_display=$DISPLAY
picture=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=s=x:p=0 "$info")

ORVALLE34_ROW_LOG="$work/rows" "$intro" "${options[@]}" --from "$row" >"$work/out" 2>"$work/err" &
pid=$!
watch_program "the intro ${options[*]}" "$pid" "$work/out" "$work/err"
keep_on_failure "$work/rows"
# The clock holds at the first row until the tune is heard: the slide is up
# and still from the first frame that moved past it.
for _ in $(seq 600); do
  awk -v r="$row" '!/^#/ && NF == 4 && $4 > r { found = 1 } END { exit !found }' "$work/rows" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the intro ended before its first row"
  sleep 0.1
done
# Held there while it is photographed: the screen keeps the last frame shown.
kill -STOP "$pid"
last=$(awk '!/^#/ && NF == 4 { r = $4 } END { print r }' "$work/rows")
awk -v l="$last" 'BEGIN { exit !(l < 2928) }' || fail "the slide was gone (row $last) before the intro was held"
window=$(find_window 5 --name '^Orvalle 34 Invitro$') || fail "no window titled Orvalle 34 Invitro"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "${WIDTH}x$HEIGHT" = "$area" ] || fail "the window is ${WIDTH}x$HEIGHT, not $area"
# A window in the middle of its display, the others over the whole of it
# (Xvfb puts both Xinerama screens at 0,0).
[ "$X,$Y" = "$at" ] || fail "the window is at $X,$Y, not at $at"
shot="$out/$case.png"
grab_display "$DISPLAY+$X,$Y" "$area" "$shot" || fail "no screenshot"
kill -KILL "$pid"
wait "$pid" 2>/dev/null

# Where the frame fits in the window: as large as fits whole, centred.
read -r fx fy fsize <<<"$(awk -v s="$area" 'BEGIN {
  split(s, d, "x"); w = d[1]; h = d[2]
  if (w * 1080 > h * 1920) { fw = int((2 * h * 1920 + 1080) / 2160); fh = h } else { fw = w; fh = int((2 * w * 1080 + 1920) / 3840) }
  printf "%d %d %dx%d\n", int((w - fw) / 2), int((h - fh) / 2), fw, fh }')"
check_fitted "$shot" "$work/reference/row-$row.png" "$area" "$fx" "$fy" "$fsize" "$picture"
echo "ok: ${options[*]}: the window ${area} on its display, the fitted frame in it; screenshot $shot"
