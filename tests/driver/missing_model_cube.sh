#!/usr/bin/env bash
# An intro built without "ship.glb" shows a unit cube in its place, plays on
# the test display with the null audio device, and ends normally on Escape:
#   missing_model_cube.sh <cube frame test> <headless intro without the ship>
set -u
cube_test=$1 headless=$2
title="Orvalle 34 Invitro"
work=$(mktemp -d)
trap 'rm -rf "$work"; kill $(jobs -p) 2>/dev/null' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/../support/screen.sh"

"$cube_test" || fail "the rendered frame does not show the cube where the ship flies"

"$headless" >"$work/out" 2>&1 &
pid=$!
window=$(find_window 30 --pid "$pid" --name "^$title\$")
[ -n "$window" ] || fail "no window: $(cat "$work/out")"
wait_for_progress_lines "$work/out" 3 "$pid" || fail "it does not play: $(cat "$work/out")"
press_escape_until_gone "$window" "$pid" || fail "Escape did not end it"
wait "$pid"; status=$?
[ "$status" -eq 0 ] || fail "it ended with status $status: $(cat "$work/out")"
grep -q '^ended: the window was closed' "$work/out" || fail "no closing line: $(cat "$work/out")"
echo "ok: cube in the frame; played $(grep -c '^music' "$work/out") s of music and ended with status 0"
