#!/usr/bin/env bash
# A startup failure of the Windows intro under wine, with a display: the
# message shows in a message box captioned "Orvalle 34 Invitro" and on
# standard error, and once the box is dismissed the run ends non-zero.
#   message_box_under_wine.sh <orvalle34.exe> "<message>"
# (run with ALSA pointed at a sound card that does not exist)
set -u
exe=$1 message=$2
title="Orvalle 34 Invitro"
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/../support/story.sh"
make_wine_work

"$wine64" "$exe" >"$work/out" 2>"$work/err" &
pid=$!
watch_program "the intro under wine" "$pid" "$work/out" "$work/err"
# The intro's own window is full screen and closes before the box opens.
box=""
for _ in $(seq 600); do
  for window in $(xdotool search --name "^$title\$" 2>/dev/null); do
    width=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | sed -n 's/^WIDTH=//p')
    [ -n "$width" ] && [ "$width" -lt 1920 ] && box=$window
  done
  [ -n "$box" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the intro ended without a message box"
  sleep 0.1
done
[ -n "$box" ] || fail "no message box titled '$title'"
kill -0 "$pid" 2>/dev/null || fail "the intro did not wait for the message box"
dismiss_message_box "$box" "$pid"
wait "$pid"; status=$?
[ "$status" -ne 0 ] && [ "$status" -lt 124 ] || fail "exit status $status: expected an orderly failure"
last=$(tail -n 1 "$work/err" | tr -d '\r')
[ "$last" = "$message" ] || fail "last error line '$last', expected '$message'"
echo "ok: message box shown, '$message' on standard error, exit status $status"
