#!/usr/bin/env bash
# The browser suspends the page's audio while the show plays: the picture
# must not wait for the sound.
#   audio_suspended.sh <web dir>
# The page is served with a script of the test's own that suspends the
# audio context half a second into the show. From then on the show must go
# on to its end, the page saying that the sound was lost. (Under virtual
# time headless chromium feeds its audio unevenly, so the sound may also be
# lost and found again before the suspension; only what follows it counts.)
set -u
site=$(mktemp -d)
for file in "$1"/*; do ln -s "$(realpath "$file")" "$site/"; done
source "$(dirname "$0")/page_support.sh" "$site"
trap 'stop_all; rm -rf "$site"' EXIT
page="http://127.0.0.1:$port/suspending.html"
sed 's#</body>#<script>\
  // The test'"'"'s own: what a browser does to a page it puts to sleep.\
  const suspender = setInterval(() => {\
    const device = typeof miniaudio === "undefined" ? null : miniaudio.devices.find((d) => d \&\& d.webaudio);\
    if (!device || device.webaudio.state !== "running" || Number(document.body.dataset.frames || 0) < 30) return;\
    clearInterval(suspender);\
    device.webaudio.suspend().then(() => console.log("test: audio suspended at row " + document.body.dataset.row));\
  }, 100);\
</script>\
</body>#' "$1/index.html" >"$site/suspending.html"
grep -q 'test: audio suspended' "$site/suspending.html" || fail "could not add the test's script to the page"

browse "?autoplay&from=2700" 40000 suspend
page_console suspend | sed -n '/^test: audio suspended/,$p' >"$work/after.txt"
grep -E '^(test|sound|page: the show)' "$work/after.txt"
[ -s "$work/after.txt" ] || fail "the audio was never suspended"
grep -q '^sound lost at row ' "$work/after.txt" || fail "the page did not notice the lost sound"
grep -q '^sound back' "$work/after.txt" && fail "the suspended sound was taken for sound"
grep -q '^page: the show has ended' "$work/after.txt" || fail "the show did not reach its end"
# Every progress line without the sound shows a later row.
sed -n '/^sound lost at row/,$s/^page: row \([0-9.]*\) .*/\1/p' "$work/after.txt" >"$work/rows"
[ "$(wc -l <"$work/rows")" -ge 2 ] || fail "fewer than two progress lines while the sound was lost"
awk 'NR > 1 && $1 <= last { bad = 1 } { last = $1 } END { exit bad }' "$work/rows" ||
  fail "the picture stood still without its sound: $(echo $(cat "$work/rows"))"
echo "ok: rows $(echo $(cat "$work/rows")) without sound, and the show ended"
