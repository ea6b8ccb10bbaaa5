#!/usr/bin/env bash
# --loop: after the closing slide the show starts again from the top, with
# its tune in step, and nothing piles up from one pass to the next:
#   loops.sh <orvalle34-headless>
# The intro plays from row 2780 through the end into 20 s of the next pass,
# its tune on a PulseAudio daemon of the test's own that plays in real
# time. The row log must go past the closing slide back to row 0; from a
# second after the wrap the stream's position and the show clock must agree
# within 60 ms; and its threads and descriptors 20 s after the wrap must be
# those during the closing slide before it, its memory that and what the
# new pass's scenes take.
set -u
intro=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; stop_paced_audio; rm -rf "$work"' EXIT
source "$here/../support/story.sh"
source "$here/../support/paced-audio.sh"
start_paced_audio "$work/pulse" || fail "the paced audio device did not start"

from=2780 slide=2848 after_wrap=$((20 * 56 / 3))
ALSA_CONFIG_PATH="$here/../support/alsa-missing.conf" ORVALLE34_ROW_LOG="$work/rows" \
  "$intro" --loop --from "$from" >"$work/out" 2>"$work/err" &
pid=$!
watch_program "the intro" "$pid" "$work/out" "$work/err"
keep_on_failure "$work/rows"

# The log's columns: monotonic_s reported_s clock_s row. The pass a row
# belongs to: the second once a row falls below the one before.
passes() { awk '!/^#/ && NF == 4 { if (seen && $4 < r - 100) pass++; seen = 1; r = $4 } END { print pass + 0, r + 0 }' "$work/rows" 2>/dev/null; }
wait_for() {  # pass, row, what
  local pass row
  for _ in $(seq 900); do
    read -r pass row <<<"$(passes)"
    [ "$pass" -gt "$1" ] || { [ "$pass" -eq "$1" ] && awk -v r="$row" -v w="$2" 'BEGIN { exit !(r >= w) }'; } && return 0
    kill -0 "$pid" 2>/dev/null || fail "the intro ended before $3"
    sleep 0.1
  done
  fail "no $3 within 90 s"
}
usage() {  # threads descriptors rss_kB
  echo "$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status") $(ls "/proc/$pid/fd" | wc -l)" \
    "$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")"
}

wait_for 0 $((slide + 20)) "the closing slide"
read -r threads_before fds_before rss_before <<<"$(usage)"
wait_for 1 "$after_wrap" "20 s of the second pass"
read -r threads_after fds_after rss_after <<<"$(usage)"
kill "$pid"
wait "$pid" 2>/dev/null

# The first pass reached the slide and the end's row, the second started at 0.
read -r top wrapped_to wrap_time <<<"$(awk '!/^#/ && NF == 4 {
    if (seen && $4 < r - 100) { print top, $4, $1; exit }
    if ($4 > top) top = $4; seen = 1; r = $4 }' "$work/rows")"
[ -n "$wrap_time" ] || fail "the row log never went back to the start"
awk -v t="$top" 'BEGIN { exit !(t >= 2900) }' || fail "the first pass went only to row $top"
awk -v w="$wrapped_to" 'BEGIN { exit !(w < 1) }' || fail "the second pass started at row $wrapped_to"
read -r apart frames <<<"$(awk -v w="$wrap_time" '!/^#/ && NF == 4 && $1 > w + 1 {
    d = $2 - $3; if (d < 0) d = -d; if (d > worst) worst = d; n++ } END { printf "%.3f %d\n", worst, n }' "$work/rows")"
echo "the first pass to row $top, then row $wrapped_to; from a second after the wrap, tune and picture" \
  "at most $apart s apart over $frames frames; threads $threads_before -> $threads_after," \
  "descriptors $fds_before -> $fds_after, memory $rss_before -> $rss_after kB"
[ "$frames" -gt 0 ] || fail "no frame was shown a second after the wrap"
awk -v a="$apart" 'BEGIN { exit !(a <= 0.06) }' || fail "after the wrap the tune plays $apart s away from the picture"
[ "$threads_after" -eq "$threads_before" ] || fail "threads went from $threads_before to $threads_after"
[ "$fds_after" -eq "$fds_before" ] || fail "descriptors went from $fds_before to $fds_after"
# The second pass draws scenes the first did not, and the GL driver keeps
# what it compiles for them: a run from row 0 without a wrap holds as much
# by this row (207.5 MB here, against 207.3 after the wrap and 202.4 on the
# slide before it). A show built again for the new pass would hold tens of
# megabytes more.
[ $((rss_after - rss_before)) -le 8192 ] || fail "memory grew from $rss_before to $rss_after kB"
echo "ok: the show looped in step with nothing left over"
