#!/usr/bin/env bash
# The Windows intro's command line under wine:
#   options_under_wine.sh <orvalle34.exe> <out dir>
# --help and an unknown option show in a message box captioned "Orvalle 34
# Invitro" (the program has no console) and on standard output or error,
# and end with status 0 and 2 once it is dismissed, with no window of the
# show; --window opens a 1280 x 720 window (screenshot kept in the out
# dir), which Escape closes with status 0.
set -u
exe=$1 out=$2
title="Orvalle 34 Invitro"
here=$(dirname "$0")
source "$here/../support/screen.sh"
source "$here/wine.sh"
source "$here/../support/story.sh"
make_wine_work
mkdir -p "$out"

# Runs the intro with ARGUMENTS, answers its message box and checks the status.
answered_in_a_box() {  # expected status, arguments...
  local expected=$1
  shift
  "$wine64" "$exe" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  watch_program "the intro under wine $*" "$pid" "$work/out" "$work/err"
  box=$(find_window 60 --name "^$title\$") || fail "$*: no message box"
  width=$(xdotool getwindowgeometry --shell "$box" 2>/dev/null | sed -n 's/^WIDTH=//p')
  [ "${width:-0}" -lt 1280 ] || fail "$*: a window $width wide opened, not a message box"
  kill -0 "$pid" 2>/dev/null || fail "$*: the intro did not wait for its message box"
  dismiss_message_box "$box" "$pid" "$*: "
  wait "$pid"; status=$?
  [ "$status" -eq "$expected" ] || fail "$*: exit status $status, expected $expected"
}

answered_in_a_box 0 --help
tr -d '\r' <"$work/out" | grep -q '^usage: orvalle34 ' || fail "--help printed no usage: $(head -3 "$work/out")"
answered_in_a_box 2 --bogus
first=$(head -n 1 "$work/err" | tr -d '\r')
[ "$first" = "orvalle34: unknown option --bogus" ] || fail "--bogus said '$first'"

start_under_wine "$exe" "$title" --window
for _ in $(seq 100); do
  eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)"
  [ "${WIDTH:-0}x${HEIGHT:-0}" = 1280x720 ] && break
  sleep 0.2
done
[ "${WIDTH}x$HEIGHT" = 1280x720 ] || fail "--window opened a ${WIDTH}x$HEIGHT window"
sleep 5
ffmpeg -loglevel error -y -f x11grab -video_size 1280x720 -i "$DISPLAY+$X,$Y" -frames:v 1 "$out/window.png" ||
  fail "no screenshot"
press_escape_until_gone "$window" "$pid" || fail "Escape did not close the window"
wait "$pid"; status=$?
[ "$status" -eq 0 ] || fail "--window ended with status $status"
echo "ok: --help and --bogus in a message box with status 0 and 2; --window 1280x720 ($out/window.png)"
