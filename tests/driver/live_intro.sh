#!/usr/bin/env bash
# The intro on the test display with the null audio device:
#   live_intro.sh <orvalle34> <orvalle34-headless>
# Its window is titled "Orvalle 34 Invitro", the screen shows the scene, the
# music clock advances, and Escape ends it with status 0.
set -u
intro=$1 headless=$2
title="Orvalle 34 Invitro"
work=$(mktemp -d)
trap 'rm -rf "$work"; kill $(jobs -p) 2>/dev/null' EXIT
source "$(dirname "$0")/../support/screen.sh"
source "$(dirname "$0")/../support/story.sh"

"$intro" >"$work/intro.out" 2>&1 &
pid=$!
watch_program "the intro" "$pid" "$work/intro.out"
window=$(find_window 30 --pid "$pid" --name "^$title\$")
[ -n "$window" ] || fail "no window titled '$title'"
[ "$(xdotool getwindowname "$window")" = "$title" ] || fail "window title is '$(xdotool getwindowname "$window")'"
# The intro prints nothing; its first lit frame on the screen is its progress.
lit=0
for _ in $(seq 40); do
  grab_screen gray "$work/screen.gray" || fail "could not take a screenshot"
  lit=$(lit_pixels "$work/screen.gray")
  [ "$lit" -gt 0 ] && break
  kill -0 "$pid" 2>/dev/null || fail "the intro ended early"
  sleep 0.5
done
[ "$lit" -gt 0 ] || fail "the screen stayed black"
press_escape_until_gone "$window" "$pid" || fail "Escape did not end the intro"
wait "$pid"; status=$?
[ "$status" -eq 0 ] || fail "the intro ended with status $status"

"$headless" >"$work/headless.out" 2>&1 &
pid=$!
watch_program "the headless intro" "$pid" "$work/headless.out"
window=$(find_window 30 --pid "$pid" --name "^$title\$")
[ -n "$window" ] || fail "the headless build opened no window"
wait_for_progress_lines "$work/headless.out" 3 "$pid"
times=$(grep '^music' "$work/headless.out" | awk '{print $2}' | head -n 3)
[ "$(echo "$times" | wc -l)" -eq 3 ] || fail "fewer than three progress lines"
echo "$times" | sort -n -c -u 2>/dev/null || fail "the music clock does not advance: $times"
press_escape_until_gone "$window" "$pid" || fail "Escape did not end the headless intro"
wait "$pid"; status=$?
[ "$status" -eq 0 ] || fail "the headless intro ended with status $status"
grep -q '^ended: the window was closed' "$work/headless.out" || fail "no closing line"
echo "ok: window, $lit lit pixels, music clock ($(echo $times)), Escape"
