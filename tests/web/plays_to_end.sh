#!/usr/bin/env bash
# Started with ?autoplay the show reaches its end by itself and leaves the
# closing slide with the play-again button:
#   plays_to_end.sh <web dir> <frame_check> <info.png>
# It starts at row 2790, just before the blank, the slide and the end: under
# virtual time headless chromium plays about 15 ms of music per frame, and
# the whole show would take some ten thousand software-rendered frames.
set -u
source "$(dirname "$0")/page_support.sh" "$1"
check=$2 info=$3
start=$(date +%s)
browse "?autoplay&from=2790" 30000 end
page_console end >"$work/console.txt"
grep '^page: row' "$work/console.txt" | tail -n 1
grep -q '^page: the show has ended' "$work/console.txt" || fail "the show did not reach its end"
grep '^page: the show has ended' "$work/console.txt"
"$check" slide "$work/end.png" "$info" --above-only || fail "the end state is not the closing slide"
echo "ok: ended by itself; $(( $(date +%s) - start )) s in the browser"
