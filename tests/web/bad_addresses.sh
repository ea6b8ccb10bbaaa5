#!/usr/bin/env bash
# Addresses the page must refuse, as the frame tool refuses the same rows,
# with the reason on the page instead of a frame; and a browser that holds
# the sound is told apart from one that plays it:
#   bad_addresses.sh <web dir>
set -u
source "$(dirname "$0")/page_support.sh" "$1"

refused() {  # query, expected message
  local name=refused-$((++case_number))
  browse "$1" 3000 "$name"
  page_console "$name" >"$work/$name.txt"
  # The browser's log, where a message that spans lines begins.
  grep -qF -- "\"page: $2" "$work/$name.log" || fail "$1: no 'page: $2' in: $(cat "$work/$name.txt")"
  grep -q '^page: first frame' "$work/$name.txt" && fail "$1: a frame was shown"
  return 0
}
case_number=0
refused "?autoplay&from=3000" "row 3000 is outside the show (0 to 2928)"
refused "?autoplay&from=99999" "row 99999 is outside the show (0 to 2928)"
refused "?row=-1" "row -1 is outside the show (0 to 2928)"
refused "?row=0x10" "not a row: 0x10"
refused "?row=600&row=1600" "one row at a time, not 1600 as well"
# Refused on load, before the viewer clicks play: a value is one word, line
# breaks and all, and no row is ignored.
refused "?from=NaN" "not a row: NaN"
refused "?from=5%0A--row%0A100" "not a row: 5"
refused "?row=600&from=abc" "not a row: abc"

# Without the switch that lets pages play sound unasked, the browser holds it.
autoplay_policy=--autoplay-policy=document-user-activation-required browse "?autoplay" 4000 held
page_console held >"$work/held.txt"
grep -q '^page: audio held by the browser' "$work/held.txt" || fail "held sound not reported: $(cat "$work/held.txt")"
grep -q '^page: audio device started' "$work/held.txt" && fail "held sound reported as started"
echo "ok: eight bad addresses refused; held sound reported"
