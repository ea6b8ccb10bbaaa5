#!/usr/bin/env bash
# A capture stopped by a signal (a closed terminal too) while ffmpeg finishes
# the file ends at once, says "interrupted", exits 128 + the signal and stops
# ffmpeg. One killed
# outright leaves its partial file, which the next capture into the same
# directory removes, and only that one. Two captures never write the same
# file at once, subtitles included and through a symlink, and a directory is
# no output.
#   interruptions.sh <orvalle34-capture>
set -u
capture=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/story.sh"

# Takes every frame, then takes its time over the end of the file; it notes
# its process id, which the sleep keeps, once it gets there.
mkdir "$work/slow"
cat >"$work/slow/ffmpeg" <<'STANDIN'
#!/bin/sh
for output; do :; done
echo "started" >"$output"
cat >/dev/null
echo $$ >"$FINISHING"
exec sleep 120
STANDIN
chmod +x "$work/slow/ffmpeg"
export FINISHING=$work/finishing

# Starts a capture into $work/video.mp4 that stays in ffmpeg's finish;
# sets $pid to the capture's and $encoder to the stand-in's process id.
start_finishing_capture() {
  rm -f "$FINISHING"
  PATH=$work/slow:$PATH "$capture" --out "$work/video.mp4" --from 100 --to 101 >"$work/log" 2>&1 &
  pid=$!
  watch_program "the capture" "$pid" "$work/log"
  for _ in $(seq 600); do
    [ -s "$FINISHING" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the capture ended before ffmpeg finished: $(cat "$work/log")"
    sleep 0.1
  done
  [ -s "$FINISHING" ] || fail "ffmpeg was not finishing after 60 s"
  encoder=$(cat "$FINISHING")
}

for case in TERM:143 INT:130 HUP:129; do
  signal=${case%:*} expected=${case#*:}
  start_finishing_capture
  kill -s "$signal" "$pid"
  started=$(date +%s%N)
  wait "$pid"; status=$?
  waited_ms=$((($(date +%s%N) - started) / 1000000))
  [ "$status" -eq "$expected" ] || fail "SIG$signal: exit status $status, expected $expected: $(cat "$work/log")"
  grep -q "interrupted" "$work/log" || fail "SIG$signal: no 'interrupted' in: $(cat "$work/log")"
  [ "$waited_ms" -lt 30000 ] || fail "SIG$signal: the capture waited $waited_ms ms for ffmpeg"
  ! kill -0 "$encoder" 2>/dev/null || fail "SIG$signal: ffmpeg still runs"
  [ -z "$(ls -A "$work" | grep video)" ] || fail "SIG$signal: left behind: $(ls -A "$work" | grep video)"
  echo "SIG$signal: exit $status after $waited_ms ms"
done

# One capture at a time to a name: a second one to the same file fails at
# once and leaves the first alone.
start_finishing_capture
"$capture" --out "$work/video.mp4" --from 200 --to 201 >"$work/second" 2>&1; status=$?
[ "$status" -eq 1 ] || fail "a second capture to the same file ended with status $status: $(cat "$work/second")"
grep -qF "another capture is writing $work/video.mp4" "$work/second" || fail "the second capture said: $(cat "$work/second")"
kill -0 "$pid" 2>/dev/null || fail "the first capture did not survive the second"
echo "a second capture to the same file: $(head -1 "$work/second")"
# The subtitles beside video.mp4 are video.webm's too; a symlink names the same file.
ln -s video.mp4 "$work/link.mp4"
for case in "video.webm|$work/video.srt" "link.mp4|$work/video.mp4"; do
  name=${case%|*} shared=${case#*|}
  "$capture" --out "$work/$name" --from 200 --to 201 >"$work/second" 2>&1; status=$?
  [ "$status" -eq 1 ] || fail "a capture to $name beside a running one ended with status $status: $(cat "$work/second")"
  grep -qF "another capture is writing $shared" "$work/second" || fail "a capture to $name said: $(cat "$work/second")"
  echo "a capture to $name: $(head -1 "$work/second")"
done
[ -L "$work/link.mp4" ] || fail "the symlink was replaced"
rm "$work/link.mp4"
kill -s TERM "$pid"
wait "$pid"

# An output that is a directory is refused before anything is drawn.
mkdir "$work/folder.mp4" "$work/never"
printf '#!/bin/sh\ntouch "%s"\n' "$work/ffmpeg-ran" >"$work/never/ffmpeg"
chmod +x "$work/never/ffmpeg"
PATH=$work/never:$PATH "$capture" --out "$work/folder.mp4" --from 100 --to 101 >"$work/log" 2>&1; status=$?
[ "$status" -eq 1 ] || fail "a directory as the output ended with status $status: $(cat "$work/log")"
grep -qF "$work/folder.mp4 is a directory" "$work/log" || fail "a directory as the output: $(cat "$work/log")"
[ ! -e "$work/ffmpeg-ran" ] || fail "ffmpeg was started for a directory as the output"
rmdir "$work/folder.mp4"

# Killed outright, the capture leaves its partial file.
start_finishing_capture
kill -s KILL "$pid"
{ wait "$pid"; } 2>/dev/null  # without the shell's note of the kill
kill "$encoder"
abandoned=.video.mp4.partial-$pid
[ -e "$work/$abandoned" ] || fail "no $abandoned after SIGKILL: $(ls -A "$work")"
# Partial files of a running capture and of another name are not ours to remove.
running=.video.mp4.partial-$$ other=.other.mp4.partial-$pid
touch "$work/$running" "$work/$other"

"$capture" --out "$work/video.mp4" --from 100 --to 101 >"$work/log" 2>&1 || fail "the capture failed: $(cat "$work/log")"
[ ! -e "$work/$abandoned" ] || fail "$abandoned was not removed"
grep -qF "removed $work/$abandoned" "$work/log" || fail "the removal was not reported: $(cat "$work/log")"
[ -e "$work/$running" ] || fail "the partial file of a running capture was removed"
[ -e "$work/$other" ] || fail "the partial file of another name was removed"
[ -s "$work/video.mp4" ] || fail "no video"
echo ok
