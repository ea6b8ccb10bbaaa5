#!/usr/bin/env bash
# When ffmpeg is missing, fails, reports an error with status 0, or reports
# success over a broken file, the capture says so, exits non-zero, leaves no
# partial file beside the output and keeps the file that was already there.
#   ffmpeg_failures.sh <orvalle34-capture>
set -u
capture=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/story.sh"

standin() {  # name; the script's body follows on standard input
  mkdir "$work/$1"
  { echo '#!/usr/bin/env bash'; echo 'for output; do :; done'; cat; } >"$work/$1/ffmpeg"
  chmod +x "$work/$1/ffmpeg"
}
# Starts writing its output, takes a little input and fails.
standin failing <<'STANDIN'
echo "not a video" >"$output"
head -c 100000 >/dev/null
echo "stand-in ffmpeg: giving up" >&2
exit 3
STANDIN
# The disk fills as the end of the file is written, and ffmpeg still exits 0.
standin truncating <<'STANDIN'
"$REAL_FFMPEG" "$@" || exit
truncate -s $(($(stat -c %s "$output") / 2)) "$output"
echo "[out#0/mp4] Error writing trailer: No space left on device" >&2
STANDIN
# Whole files that miss what was captured: the sound, or all frames but the first.
standin soundless <<'STANDIN'
"$REAL_FFMPEG" "${@:1:$#-1}" -an "$output"
STANDIN
standin first_frame_only <<'STANDIN'
{ head -c $((1920 * 1080 * 4)); cat >/dev/null; } | "$REAL_FFMPEG" "$@"
STANDIN
# WebM files that look whole: one written as a stream, which has no index,
# and one cut off inside its last cluster without a word.
standin webm_streamed <<'STANDIN'
"$REAL_FFMPEG" "${@:1:$#-1}" pipe:1 >"$output"
STANDIN
standin webm_cut_short <<'STANDIN'
"$REAL_FFMPEG" "$@" || exit
python3 -c 'import os, sys; cues = open(sys.argv[1], "rb").read().rindex(b"\x1c\x53\xbb\x6b")
os.truncate(sys.argv[1], cues - 40)' "$output"
STANDIN
mkdir "$work/empty"
export REAL_FFMPEG
REAL_FFMPEG=$(command -v ffmpeg) || fail "no ffmpeg on PATH"

expect_failure() {  # stand-in, expected text, PATH[, container]
  local out=$work/$1.${4:-mp4} output status
  echo "an earlier capture" >"$out"
  output=$(PATH=$3 "$capture" --out "$out" --from 100 --to 101 2>&1); status=$?
  [ "$status" -ne 0 ] || fail "$1: exit status 0"
  grep -qF -- "$2" <<<"$output" || fail "$1: no '$2' in: $output"
  [ "$(cat "$out")" = "an earlier capture" ] || fail "$1: $out was replaced"
  grep -qF "the file already there is kept" <<<"$output" || fail "$1: the kept file is not mentioned in: $output"
  [ -z "$(find "$work" -maxdepth 1 -name '.*.partial-*')" ] || fail "$1: a partial file was left behind"
}
expect_failure empty "ffmpeg was not found on PATH" "$work/empty"
expect_failure failing "ffmpeg exited with status 3" "$work/failing:$PATH"
expect_failure truncating "ffmpeg reported an error and ffmpeg exited with status 0: [out#0/mp4] Error writing trailer" "$work/truncating:$PATH"
expect_failure soundless "the finished video has 0 audio streams" "$work/soundless:$PATH"
expect_failure first_frame_only "the finished video holds 1 of the" "$work/first_frame_only:$PATH"
expect_failure webm_streamed "the finished video has no index" "$work/webm_streamed:$PATH" webm
expect_failure webm_cut_short "the finished video reads with errors: " "$work/webm_cut_short:$PATH" webm

# A real disk that fills while the file is finished, where one can be mounted.
mkdir "$work/full"
if mount -t tmpfs -o size=16k tmpfs "$work/full" 2>/dev/null; then
  trap 'umount "$work/full"; rm -rf "$work"' EXIT
  output=$("$capture" --out "$work/full/v.webm" --from 100 --to 104 2>&1); status=$?
  [ "$status" -ne 0 ] || fail "full disk: exit status 0: $output"
  [ -z "$(ls -A "$work/full")" ] || fail "full disk: left $(ls -A "$work/full")"
  echo "full disk: $(tail -n 2 <<<"$output" | head -n 1)"
else
  echo "full disk: no tmpfs can be mounted here; the stand-ins cover it"
fi
echo ok
