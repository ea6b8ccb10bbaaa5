#!/usr/bin/env bash
# Started with ?autoplay the show reaches its end by itself and leaves the
# closing slide with the play-again button:
#   plays_to_end.sh <web dir> <frame_check> <info.png>
# It starts at row 2920, on the closing slide just before the end: under
# virtual time headless chromium plays the music at a fraction of its speed
# (a few ms of it per frame), far too slowly for the whole show in a test.
set -u
source "$(dirname "$0")/page_support.sh" "$1"
check=$2 info=$3
start=$(date +%s)
browse "?autoplay&from=2920" 30000 end
page_console end >"$work/console.txt"
grep '^page: row' "$work/console.txt" | tail -n 1
grep -q '^page: the show has ended' "$work/console.txt" || fail "the show did not reach its end"
grep '^page: the show has ended' "$work/console.txt"
"$check" slide "$work/end.png" "$info" --above-only || fail "the end state is not the closing slide"
echo "ok: ended by itself; $(( $(date +%s) - start )) s in the browser"
