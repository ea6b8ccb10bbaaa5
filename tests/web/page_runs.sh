#!/usr/bin/env bash
# The page loads, starts WebGL 2 and the audio device, and the show runs:
#   page_runs.sh <web dir>
# Also prints the frames per second software WebGL reached and, from a run
# on the wall clock, the time from opening the page to its first frame.
set -u
source "$(dirname "$0")/page_support.sh" "$1"

browse "?autoplay" 5000 run
page_console run >"$work/console.txt"
grep -q 'Version: *OpenGL ES 3.0 (WebGL 2.0' "$work/console.txt" || fail "no WebGL 2 context in the console log"
grep -q '^page: audio device started' "$work/console.txt" || fail "the audio device did not start"
grep -q '^page: first frame after' "$work/console.txt" || fail "no frame was shown"
# "page: row R after N frames at T s", every 60 frames, with the wall clock in front.
page_console run --stamped | sed -n 's/^\([0-9.]*\) page: row \([0-9.]*\) after \([0-9]*\) frames.*/\1 \2 \3/p' >"$work/rows.txt"
[ "$(wc -l <"$work/rows.txt")" -ge 3 ] || fail "fewer than 180 frames were shown"
awk 'NR > 1 && $2 <= last { bad = 1 } { last = $2 } END { exit bad }' "$work/rows.txt" \
  || fail "the row did not advance from frame to frame: $(cat "$work/rows.txt")"
awk 'NR == 1 { t = $1; n = $3 } END { printf "ok: row %s after %d frames; %.1f frames/s on the wall clock\n", $2, $3, ($3 - n) / ($1 - t) }' \
  "$work/rows.txt"

browse "?autoplay" 15000 timing --real-time
page_console timing | grep '^page: \(runtime ready\|first frame\)' || fail "no frame was shown on the wall clock"
