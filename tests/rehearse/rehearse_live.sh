#!/usr/bin/env bash
# The rehearsal player on the test display with the null audio device,
# driven by its keys and read through its standard output:
#   rehearse_live.sh transport|reload <orvalle34-rehearse> <data folder>
# transport: starts at --from, pauses, moves a beat and bars, loops two bars;
#            after every jump the picture's row and the tune agree.
# reload:    in a copy of the data folder, saved palette keys change the
#            picture, a broken line is reported and keeps the old keys, and
#            mending it brings the new ones in.
# silent:    on a PulseAudio daemon of the test's own, killed while the tune
#            plays: the picture plays on, the status line says the sound is
#            lost, and Escape still ends the player.
set -u
mode=$1 player=$2 data=$3
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; stop_paced_audio; rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/paced-audio.sh"
source "$(dirname "$0")/../support/screen.sh"
source "$(dirname "$0")/../support/story.sh"
out=$work/out
one_frame=0.32  # rows in 1/60 s

# Waits (at most $2 seconds) until the output holds $3 or more lines matching $1.
wait_for() {
  local pattern=$1 seconds=$2 count=${3:-1}
  for _ in $(seq $((seconds * 10))); do
    [ "$(grep -c -- "$pattern" "$out")" -ge "$count" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the player ended while waiting for '$pattern'"
    sleep 0.1
  done
  fail "no '$pattern' (x$count) within $seconds s"
}
lines_after() { sed -n "$(($1 + 1)),\$p" "$out"; }
line_count() { wc -l <"$out"; }
press() { xdotool key --window "$window" "$@"; }
status_rows() { grep '^status:' | sed 's/^status: row \([0-9.]*\) .*/\1/'; }

# Every jump line: the row shown and the tune's row within a frame of the target.
check_jumps() {
  grep '^jump:' "$out" | awk -v tol=$one_frame '
    { to = $4 + 0; shown = $7 + 0; tune = $NF; gsub(/[()]/, "", tune); tune += 0
      d1 = shown - to; if (d1 < 0) d1 = -d1; d2 = tune - shown; if (d2 < 0) d2 = -d2
      if (d1 > tol || d2 > tol) { print "out of step: " $0; bad = 1 } }
    END { exit bad }' || fail "picture and tune disagree after a jump"
}

start_player() {
  "$player" "$@" >"$out" 2>&1 &
  pid=$!
  watch_program "the player" "$pid" "$out"
  window=$(find_window 60 --pid "$pid" --name "rehearsal")
  [ -n "$window" ] || fail "no player window"
  wait_for '^status:' 60
}

quit_player() {
  press Escape
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Escape did not end the player"
  wait "$pid"; local status=$?
  [ "$status" -eq 0 ] || fail "the player ended with status $status"
}

# The picture below the status line, as grey bytes.
grab() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  ffmpeg -loglevel error -y -f x11grab -video_size "${WIDTH}x$((HEIGHT - 80))" \
    -i "$DISPLAY+$X,$((Y + 80))" -frames:v 1 -f rawvideo -pix_fmt gray "$1" || fail "no screenshot"
}

case "$mode" in
silent)
  start_paced_audio "$work/pulse" || fail "the paced audio device did not start"
  start_player --from 600
  # Playing: the status rows move on.
  wait_for '^status:' 20 3
  kill_paced_audio
  mark=$(line_count)
  wait_for '^status: .* | sound lost, playing silently' 10
  grep -q '^sound lost at row ' "$out" || fail "no line said the sound was lost"
  wait_for '^status: .* | sound lost, playing silently' 10 3
  rows=$(lines_after "$mark" | grep 'sound lost, playing silently' | status_rows)
  echo "$rows" | awk 'NR > 1 && $1 <= last { bad = 1 } { last = $1 } END { exit bad }' ||
    fail "the picture did not play on without its sound: $(echo $rows)"
  quit_player
  echo "ok: $(grep -m1 '^sound lost' "$out"); silent status rows $(echo $rows); Escape ended it"
  ;;
transport)
  start_player --from 1552
  first=$(grep -m1 '^jump:' "$out")
  [[ "$first" == "jump: to row 1552.00,"* ]] || fail "does not start at row 1552: $first"

  press space
  wait_for '^paused at row' 10
  held=$(grep -m1 '^paused at row' "$out" | awk '{print $4}')
  mark=$(line_count)
  wait_for '^status:' 10 $(($(grep -c '^status:' "$out") + 2))
  rows=$(lines_after "$mark" | status_rows | sort -u)
  [ "$rows" = "$held" ] || fail "paused at $held, yet the status rows were: $rows"

  jumps=$(grep -c '^jump:' "$out")
  press Right
  moved=$(awk -v r="$held" 'BEGIN { printf "%.1f", r + 8 }')
  wait_for '^jump:' 10 $((jumps + 1))
  mark=$(line_count)
  wait_for '^status:' 10 $(($(grep -c '^status:' "$out") + 1))
  [ "$(lines_after "$mark" | status_rows | tail -n 1)" = "$moved" ] ||
    fail "Right moved from $held to $(lines_after "$mark" | status_rows | tail -n 1), not 8 rows"

  # A loop over the two bars from here, set with the keys.
  press bracketleft
  press Next Next
  press bracketright
  press Prior Prior
  press l
  wait_for '^loop: .* on$' 10
  loop=$(grep '^loop: .* on$' "$out" | tail -n 1 | awk '{print $2}')
  from=${loop%-*} to=${loop#*-}
  [ "$(awk -v f="$from" -v t="$to" 'BEGIN { print t - f }')" = 64 ] || fail "the loop is $loop, not two bars"
  press space
  wait_for '^playing from row' 10
  mark=$(line_count)
  wait_for "^loop: back to row $from" 90 3
  rows=$(lines_after "$mark" | status_rows)
  [ -n "$rows" ] || fail "no status lines while looping"
  echo "$rows" | awk -v f="$from" -v t="$to" '$1 < f || $1 > t { bad = 1 } END { exit bad }' ||
    fail "rows outside the loop $loop: $(echo $rows)"

  check_jumps
  quit_player
  echo "ok: started at 1552, paused at $held, Right to $moved, loop $loop for 3 passes ($(echo $rows | wc -w) status rows inside)," \
    "$(grep -c '^jump:' "$out") jumps in step"
  ;;
reload)
  cp -r "$data" "$work/data"
  keys=$work/data/tracks/music.keys
  # Every palette key's value set to $1; with a second word, the first key's value is that word.
  set_palette() {
    awk -v value="$1" -v first="${2:-$1}" '
      /^track / { inside = ($0 ~ /"palette"/) }
      inside && NF == 3 && $1 ~ /^[0-9]+$/ { printf "%7d %10s  %s\n", $1, (done++ ? value : first), $3; next }
      { print }' "$keys" >"$keys.new" && mv "$keys.new" "$keys"
  }
  # Within a second, or two frames and a bit when frames are slower than that.
  latency_limit() {
    grep '^status:' "$out" | tail -n 1 | sed 's/.*| \([0-9.]*\) fps.*/\1/' |
      awk '{ limit = 2000 / ($1 > 0 ? $1 : 1) + 200; print (limit > 1000 ? int(limit) : 1000) }'
  }
  start_player --from 1560 --data "$work/data"
  grep -q "^tracks: 40 from $work/data/tracks" "$out" || fail "the tracks were not read from the copy"
  press space
  wait_for '^paused at row' 10
  sleep 0.5
  grab "$work/before"
  grab "$work/again"
  cmp -s "$work/before" "$work/again" || fail "the paused picture is not still"

  set_palette 15
  wait_for '^reload: tracks' 5
  latency=$(grep -m1 '^reload: tracks' "$out" | sed 's/.*on screen \([0-9]*\) ms.*/\1/')
  limit=$(latency_limit)
  [ "$latency" -lt "$limit" ] || fail "the new keys took $latency ms to reach the screen (limit $limit ms)"
  grab "$work/changed"
  cmp -s "$work/before" "$work/changed" && fail "the palette keys changed nothing on screen"

  set_palette 15 two
  wait_for '^reload failed: ' 5
  line=$(grep -n ' two ' "$keys" | cut -d: -f1)
  grep -q "^reload failed: $keys:$line: value 'two' is not a finite number" "$out" ||
    fail "no file:line message for the broken line $line"
  wait_for "^status: .*$keys:$line: value 'two'" 5
  grab "$work/broken"
  cmp -s "$work/changed" "$work/broken" || fail "a broken line changed the picture"

  set_palette 5
  wait_for '^reload: tracks' 5 2
  grab "$work/mended"
  cmp -s "$work/changed" "$work/mended" && fail "the mended keys did not reach the screen"
  mark=$(line_count)
  wait_for '^status:' 10 $(($(grep -c '^status:' "$out") + 1))
  lines_after "$mark" | grep -q "value 'two'" && fail "the fault still shows after the mend"

  quit_player
  latencies=$(grep '^reload: tracks' "$out" | sed 's/.*on screen \([0-9]*\) ms.*/\1/')
  echo "ok: palette keys on screen after $(echo $latencies | sed 's/ / and /') ms, broken line $keys:$line kept the old keys"
  ;;
*)
  fail "unknown mode $mode" ;;
esac
