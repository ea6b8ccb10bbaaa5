#!/usr/bin/env bash
# When ffmpeg is missing or fails, the capture says so, exits non-zero and
# leaves no file under the output's name nor a partial one beside it.
#   ffmpeg_failures.sh <orvalle34-capture>
set -u
capture=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A stand-in that starts writing its output, takes a little input and fails.
mkdir "$work/failing"
cat >"$work/failing/ffmpeg" <<'STANDIN'
#!/bin/sh
for output; do :; done
echo "not a video" >"$output"
head -c 100000 >/dev/null
echo "stand-in ffmpeg: giving up" >&2
exit 3
STANDIN
chmod +x "$work/failing/ffmpeg"
mkdir "$work/empty"

expect_failure() {  # case name, expected text, PATH
  local out=$work/$1.mp4 output status
  output=$(PATH=$3 "$capture" --out "$out" --from 100 --to 101 2>&1); status=$?
  [ "$status" -ne 0 ] || fail "$1: exit status 0"
  grep -qF -- "$2" <<<"$output" || fail "$1: no '$2' in: $output"
  [ ! -e "$out" ] || fail "$1: $out was left behind"
  [ -z "$(find "$work" -maxdepth 1 -name '.*.partial-*')" ] || fail "$1: a partial file was left behind"
}
expect_failure missing "ffmpeg was not found on PATH" "$work/empty"
expect_failure failing "ffmpeg exited with status 3" "$work/failing:$PATH"
echo ok
