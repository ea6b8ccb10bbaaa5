#!/usr/bin/env bash
# The Windows intro under wine on the test display with the null audio device:
#   live_under_wine.sh <orvalle34.exe>
# Its window is titled "Orvalle 34 Invitro", screenshots a few seconds in
# show the lit scene, and Escape ends it with status 0.
set -u
exe=$1
title="Orvalle 34 Invitro"
here=$(dirname "$0")
source "$here/../support/screen.sh"
source "$here/wine.sh"
source "$here/../support/story.sh"
make_wine_work

start_under_wine "$exe" "$title"
# The opening shot is the ship alone on black, growing as it glides in out
# of the dark while the light rises: within 20 s it must light a few per
# cent of the screen, far more than stray pixels.
lit=0
for _ in $(seq 20); do
  sleep 1
  grab_screen gray "$work/screen.gray" || fail "could not take a screenshot"
  lit=$(lit_pixels "$work/screen.gray")
  [ "$lit" -gt $((1920 * 1080 / 200)) ] && break
done
[ "$lit" -gt $((1920 * 1080 / 200)) ] || fail "after 20 s only $lit pixels are lit"
press_escape_until_gone "$window" "$pid" || fail "Escape did not end the intro"
wait "$pid"; status=$?
[ "$status" -eq 0 ] || fail "the intro ended with status $status"
echo "ok: window '$title', $lit lit pixels, Escape ended it with status 0"
