#!/usr/bin/env bash
# An intro built without "ship.glb" shows a unit cube in its place, plays on
# the test display with the null audio device, and ends normally on Escape:
#   missing_model_cube.sh <cube frame test> <headless intro without the ship>
set -u
cube_test=$1 headless=$2
title="Orvalle 34 Invitro"
work=$(mktemp -d)
trap 'rm -rf "$work"; kill $(jobs -p) 2>/dev/null' EXIT
source "$(dirname "$0")/../support/screen.sh"
source "$(dirname "$0")/../support/story.sh"

"$cube_test" || fail "the rendered frame does not show the cube where the ship flies"

"$headless" >"$work/out" 2>&1 &
pid=$!
watch_program "the intro without the ship" "$pid" "$work/out"
window=$(find_window 30 --pid "$pid" --name "^$title\$")
[ -n "$window" ] || fail "no window"
wait_for_progress_lines "$work/out" 3 "$pid" || fail "it does not play"
press_escape_until_gone "$window" "$pid" || fail "Escape did not end it"
wait "$pid"; status=$?
[ "$status" -eq 0 ] || fail "it ended with status $status"
grep -q '^ended: the window was closed' "$work/out" || fail "no closing line"
echo "ok: cube in the frame; played $(grep -c '^music' "$work/out") s of music and ended with status 0"
