#!/usr/bin/env bash
# The Windows intro under wine plays to its end by itself:
#   plays_to_end_under_wine.sh <orvalle34.exe> <info.png>
# Timed from its window's appearance, not from wine's start. How fast the
# music clock runs under wine depends on how fast frames come (slow frames
# hold it back, a quiet machine can run it ahead of real time), so the run
# must end, with status 0, within 15 minutes, and the screen is watched
# throughout: one of the screenshots taken every half second must be the
# closing slide (rows 2848 to 2928, about four seconds of music): info.png
# at (320, 180) on black.
set -u
exe=$1 info=$2
title="Orvalle 34 Invitro"
here=$(dirname "$0")
source "$here/../support/screen.sh"
source "$here/wine.sh"
source "$here/../support/story.sh"
make_wine_work

closing_slide_screen "$info" "$work/slide.rgb" || fail "cannot decode $info"
start_under_wine "$exe" "$title"
start=$(date +%s%N)
elapsed_ms() { echo $(( ($(date +%s%N) - start) / 1000000 )); }

shots=0 slides=0
while kill -0 "$pid" 2>/dev/null; do
  if grab_screen rgb24 "$work/screen.rgb"; then
    shots=$((shots + 1))
    cmp -s "$work/screen.rgb" "$work/slide.rgb" && slides=$((slides + 1))
  fi
  [ "$(elapsed_ms)" -le $((15 * 60 * 1000)) ] || fail "still running after 15 minutes"
  sleep 0.5
done
wait "$pid"; status=$?
elapsed=$(elapsed_ms)
[ "$status" -eq 0 ] || fail "exit status $status"
echo "ran $elapsed ms from its window to its end; $slides of $shots screenshots show the closing slide"
[ "$slides" -gt 0 ] || fail "no screenshot showed info.png at (320, 180) on black"
echo "ok: ended by itself with status 0, closing slide pixel-exact"
