#!/usr/bin/env bash
# The page loads, starts WebGL 2 and the audio device, and the show runs:
#   page_runs.sh <web dir>
# Prints the time to the first frame and the frames per second it reached.
set -u
source "$(dirname "$0")/page_support.sh" "$1"

start=$(date +%s.%N)
browse "?autoplay" 8000 run
wall=$(echo "$(date +%s.%N) - $start" | bc)
page_console run >"$work/console.txt"

grep -q 'Version: *OpenGL ES 3.0 (WebGL 2.0' "$work/console.txt" || fail "no WebGL 2 context in the console log"
grep -q '^page: audio device started' "$work/console.txt" || fail "the audio device did not start"
grep -q '^page: first frame after' "$work/console.txt" || fail "no frame was shown"
rows=$(sed -n 's/^page: row \([0-9.]*\) after \([0-9]*\) frames$/\1 \2/p' "$work/console.txt")
[ "$(echo "$rows" | wc -l)" -ge 3 ] || fail "fewer than 180 frames were shown"
echo "$rows" | awk 'NR > 1 && $1 <= last { bad = 1 } { last = $1 } END { exit bad }' \
  || fail "the row did not advance from frame to frame: $rows"

frames=$(echo "$rows" | tail -n 1 | awk '{print $2}')
sed -n 's/^page: \(first frame after .*\)/\1/p' "$work/console.txt"
echo "last row $(echo "$rows" | tail -n 1 | awk '{print $1}') after $frames frames;" \
  "$(echo "scale=1; $frames / $wall" | bc) frames/s over the browser's whole run of ${wall%.*} s"
