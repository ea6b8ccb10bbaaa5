#!/usr/bin/env bash
# The intro plays to its end by itself on the test display:
#   plays_to_end.sh <orvalle34-headless> <info.png> <track_keys>
# It must exit 0 by itself, and while the "killswitch" track shows the closing
# slide (value 2, until the run ends at value 3) the screen shows info.png
# centred on black. The tune plays on a paced device of the test's own, in
# real time, so the closing slide stays up long enough to be seen; a loaded
# machine can still stall the show, so the run fails when its progress lines
# stop coming, not after a fixed time.
set -u
headless=$1 info=$2 track_keys=$3
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; stop_paced_audio; rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/story.sh"
source "$(dirname "$0")/../support/screen.sh"
source "$(dirname "$0")/../support/paced-audio.sh"
start_paced_audio "$work/pulse" || fail "the paced audio device did not start"

ffmpeg -loglevel error -i "$info" -pix_fmt rgb24 -f rawvideo "$work/info.rgb" || fail "cannot decode $info"
"$track_keys" killswitch >"$work/killswitch" || fail "cannot read the killswitch track"
slide=$(awk '$2 == 2 { print $1; exit }' "$work/killswitch")
end=$(awk '$2 == 3 { print $1; exit }' "$work/killswitch")
[ -n "$slide" ] && [ -n "$end" ] || fail "the killswitch track shows no closing slide and end"

start=$(date +%s)
"$headless" >"$work/out" 2>&1 &
pid=$!
watch_program "the intro" "$pid" "$work/out"
lines=0
last_progress=$start

# Take screenshots while the closing slide should be up, a little inside its
# rows as the progress lines lag the picture, until the run ends.
shots=0
while kill -0 "$pid" 2>/dev/null; do
  row=$(grep '^music' "$work/out" | tail -n 1 | awk '{print int($5)}')
  if [ -n "$row" ] && [ "$row" -ge $((slide + 2)) ] && [ "$row" -lt $((end - 8)) ]; then
    shots=$((shots + 1))
    grab_screen rgb24 "$work/screen$shots.rgb" || true
  else
    sleep 0.05
  fi
  now=$(date +%s)
  count=$(grep -c '^music' "$work/out")
  if [ "$count" -gt "$lines" ]; then lines=$count; last_progress=$now; fi
  [ $((now - last_progress)) -le 30 ] || fail "no progress line for 30 s"
done
wait "$pid"; status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q '^ended: the show reached its end' "$work/out" || fail "the run did not end by the end-of-demo switch"
last=$(grep '^music' "$work/out" | tail -n 1 | awk '{print $5}')
echo "last progress row: $last, $shots screenshots during the closing slide"
[ "$shots" -gt 0 ] || fail "no screenshot was taken while the closing slide was up"

# The slide is 1280 x 720 at (320, 180); everything else black.
for shot in "$work"/screen*.rgb; do
  [ "$(stat -c %s "$shot")" -eq $((1920 * 1080 * 3)) ] || continue
  ffmpeg -loglevel error -f rawvideo -pix_fmt rgb24 -video_size 1920x1080 -i "$shot" \
    -vf crop=1280:720:320:180 -f rawvideo "$work/slide.rgb"
  head -c $((1920 * 180 * 3)) "$shot" >"$work/top.rgb"
  if cmp -s "$work/slide.rgb" "$work/info.rgb" && [ "$(tr -d '\000' <"$work/top.rgb" | wc -c)" -eq 0 ]; then
    echo "ok: ended with status 0 after $(( $(date +%s) - start )) s; info.png shown centred on black"
    exit 0
  fi
done
fail "no screenshot showed info.png centred on black"
