#!/usr/bin/env bash
# The show goes on when its sound server dies or hangs, and the picture
# never waits for it:
#   sound_loss.sh <intro_from_row> <track_keys> gone|back|flaky|hung|stopped
# The intro plays the show's last seconds, as many as the case needs to be
# seen through, via a PulseAudio daemon of the test's own, and 3 s after the
# tune is heard:
#   gone     the daemon is killed;
#   back     it is killed and started again on the same socket 3 s later:
#            the intro must open the device anew and play the tune from
#            the picture's position, as heard on the new daemon's monitor;
#   flaky    it is killed, started again, and killed again 0.4 s after the
#            intro says the sound is back;
#   hung     it is stopped (SIGSTOP) for 10 s, then goes on;
#   stopped  it is stopped and never goes on.
# Every frame of the row log must follow the one before within 0.5 s and
# without a jump in the row; the picture may stand still only while the
# clock waits for the tune, and the run must end by itself with status 0 at
# the end row, in the show's time plus a margin.
set -u
intro=$1 track_keys=$2 mode=$3
here=$(dirname "$0")
work=$(mktemp -d)
trap 'kill -CONT ${paced_audio_pid:-} 2>/dev/null; kill $(jobs -p) 2>/dev/null; stop_paced_audio; rm -rf "$work"' EXIT
source "$here/../support/story.sh"
source "$here/../support/paced-audio.sh"
start_paced_audio "$work/pulse" || fail "the paced audio device did not start"

end=$("$track_keys" killswitch | awk '$2 == 3 { print $1; exit }')
[ -n "$end" ] || fail "the killswitch track has no end"
case $mode in
  gone | stopped) seconds=12 ;;
  flaky) seconds=16 ;;
  hung) seconds=22 ;;
  back) seconds=24 ;;  # its recording must end before the tune fades out
esac
from=$((end - seconds * 56 / 3))
margin=30

# No ALSA device to fall back on: the sound can only come back through the
# daemon.
ALSA_CONFIG_PATH="$here/../support/alsa-missing.conf" ORVALLE34_ROW_LOG="$work/rows" \
  "$intro" "$from" >"$work/out" 2>"$work/err" &
pid=$!
watch_program "the intro" "$pid" "$work/out" "$work/err"
keep_on_failure "$work/rows"
started=$(date +%s)

# The log's columns: monotonic_s reported_s clock_s row.
heard_at() { awk -v from="$from" '!/^#/ && $4 > from { print $1; exit }' "$work/rows" 2>/dev/null; }
for _ in $(seq 200); do
  [ -n "$(heard_at)" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the intro ended before its tune was heard"
  sleep 0.1
done
[ -n "$(heard_at)" ] || fail "the tune was not heard within 20 s"
sleep 3
last_line() { awk 'NF == 4 && !/^#/ { line = $0 } END { print line }' "$work/rows"; }
read -r cut_at _ _ cut_row <<<"$(last_line)"
case $mode in
  hung | stopped) kill -STOP "$paced_audio_pid" ;;
  *) kill_paced_audio ;;
esac
echo "$mode: the daemon at row $cut_row, $(awk -v k="$cut_at" -v h="$(heard_at)" 'BEGIN { printf "%.1f", k - h }') s after the tune was heard"

case $mode in
  back)
    sleep 3
    start_paced_audio "$work/pulse" || fail "the paced audio device did not start again"
    read -r restarted_at _ <<<"$(last_line)"
    # The intro tries every 2 s and its device takes about a second to start.
    timeout 8 parec --device=orvalle34_null.monitor --format=s16le --rate=48000 --channels=2 \
      --raw >"$work/heard.raw" 2>"$work/parec.err"
    ;;
  flaky)
    sleep 3
    start_paced_audio "$work/pulse" || fail "the paced audio device did not start again"
    for _ in $(seq 100); do
      grep -q '^sound back at row ' "$work/err" && break
      sleep 0.1
    done
    grep -q '^sound back at row ' "$work/err" || fail "the sound did not come back within 10 s"
    sleep 0.4
    kill_paced_audio
    ;;
  hung)
    sleep 10
    kill -CONT "$paced_audio_pid"
    ;;
esac

while kill -0 "$pid" 2>/dev/null; do
  [ $(($(date +%s) - started)) -le $((seconds + margin)) ] || fail "still running $((seconds + margin)) s after the start"
  sleep 0.2
done
wait "$pid"; status=$?
took=$(($(date +%s) - started))
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q '^ended: the show reached its end' "$work/out" || fail "the run did not end by the end-of-demo switch"
grep -q '^sound lost at row ' "$work/err" || fail "no line said the sound was lost"
losses=$(grep -c '^sound lost at row ' "$work/err")
[ "$losses" -eq "$([ "$mode" = flaky ] && echo 2 || echo 1)" ] || fail "the loss was reported $losses times"

# The frame loop never waited, from the tune's start on: no gap between
# frames over 0.5 s, and no row further on than that and a frame's steering
# allow (448 rows are 24 s). A machine so loaded that frames themselves take
# that long gets three times its slowest tenth instead: coarser, but a
# server's hang of seconds still stands out.
intervals() { awk -v h="$(heard_at)" '!/^#/ && NF == 4 && $1 >= h { if (seen) print $1 - t; seen = 1; t = $1 }' "$work/rows"; }
slow=$(intervals | sort -g | awk '{ d[NR] = $1 } END { print d[int(NR * 0.9)] }')
read -r gap jump limit <<<"$(awk -v h="$(heard_at)" -v s="$slow" '!/^#/ && NF == 4 && $1 >= h {
    if (seen) { if ($1 - t > gap) gap = $1 - t; if ($4 - r > jump) jump = $4 - r }
    seen = 1; t = $1; r = $4
  } END { limit = 3 * s; if (limit < 0.5) limit = 0.5; printf "%.3f %.2f %.3f\n", gap, jump, limit }' "$work/rows")"
# After the cut the picture stood still only while the clock waited for the
# tune (0.75 s and a frame), then kept moving to the end row.
read -r freeze moving last <<<"$(awk -v k="$cut_at" '!/^#/ && $1 >= k {
    if (!seen) { seen = 1; row = $4; since = $1 }
    if ($4 > row) { if ($1 - since > longest) { longest = $1 - since; resumed = $1 } row = $4; since = $1 }
  } END { printf "%.2f %.2f %.1f\n", longest, resumed - k, row }' "$work/rows")"
echo "largest gap between frames $gap s (limit $limit s), largest row step $jump;" \
  "after the cut the picture stood still for $freeze s at most and moved on $moving s after it;" \
  "$(grep '^sound' "$work/err" | paste -sd ';'); last row $last of $end; run took $took s;" \
  "$(grep -c '^ALSA lib' "$work/err") ALSA lines"
awk -v g="$gap" -v l="$limit" 'BEGIN { exit !(g <= l) }' || fail "the frame loop stopped for $gap s"
awk -v j="$jump" -v l="$limit" 'BEGIN { exit !(j <= (l + 0.1) * 448 / 24) }' || fail "the row jumped by $jump"
awk -v f="$freeze" 'BEGIN { exit !(f <= 2.0) }' || fail "the picture stood still for $freeze s"
awk -v l="$last" -v e="$end" 'BEGIN { exit !(l >= e) }' || fail "the last row shown, $last, is before the end row $end"
# The sound library's own complaints about the missing ALSA device stay out
# of the way of the line that says the sound was lost.
! grep -q '^ALSA lib' "$work/err" || fail "the sound library's messages were let through"
if [ "$mode" = hung ]; then
  grep -q '^sound back at row ' "$work/err" || fail "the sound did not come back after the server went on"
fi

[ "$mode" = back ] || exit 0
grep -q '^sound back at row ' "$work/err" || fail "no line said the sound was back"
# Heard: loud enough to be the tune, not the silence of an idle sink.
volume=$(ffmpeg -hide_banner -f s16le -ar 48000 -ac 2 -i "$work/heard.raw" -af volumedetect -f null - 2>&1 \
  | sed -n 's/.*mean_volume: \(-*[0-9.]*\) dB.*/\1/p')
[ -n "$volume" ] || fail "nothing was recorded from the new daemon: $(cat "$work/parec.err")"
echo "recorded from the new daemon: mean volume $volume dB"
awk -v v="$volume" 'BEGIN { exit !(v > -40) }' || fail "the new daemon heard silence ($volume dB)"
# And it plays where the picture is: from a second after the intro said the
# sound was back (the clock steers within that), the stream's position and
# the clock agree to the end. Until then a device that opened but has not
# started yet holds a stale position, however long the server takes.
back_row=$(sed -n 's/^sound back at row \([0-9.]*\).*/\1/p' "$work/err" | tail -n 1)
read -r apart frames <<<"$(awk -v r="$restarted_at" -v b="$back_row" '!/^#/ && NF == 4 && $1 > r {
    if (!back && $4 >= b) back = $1
    if (back && $1 > back + 1) { d = $2 - $3; if (d < 0) d = -d; if (d > worst) worst = d; n++ }
  } END { printf "%.3f %d\n", worst, n }' "$work/rows")"
echo "from a second after the sound was back, tune and picture at most $apart s apart over $frames frames"
[ "$frames" -gt 0 ] || fail "no frame was shown a second after the sound was back"
awk -v a="$apart" 'BEGIN { exit !(a < 0.1) }' || fail "the tune plays $apart s away from the picture"
