#!/usr/bin/env bash
# The release archive with its video: the recording, its subtitles and the
# description beside the executables. The capture is the real one, limited
# to a few rows of the first sung line so the check stays short.
#   with_video.sh <source dir> <build dir>
set -u
root=$1 build=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

short=$work/build
mkdir -p "$short/windows" "$short/tools"
for file in windows/orvalle34.exe orvalle34 orvalle34-frame tools/nfogen; do ln -s "$build/$file" "$short/$file"; done
printf '#!/bin/sh\nexec "%s" "$@" --from 2060 --to 2072\n' "$build/orvalle34-capture" >"$short/orvalle34-capture"
chmod +x "$short/orvalle34-capture"

ORV_PUBLIC_URL=https://example.org/orvalle34/ \
  bash "$root/scripts/pack-release.sh" "$short" "$work/out" --with-video >"$work/pack.log" 2>&1 ||
  { cat "$work/pack.log" >&2; echo "FAIL: packing with the video failed" >&2; exit 1; }
version=$(tr -d '[:space:]' <"$root/VERSION")
archive=$work/out/orvalle34-$version.zip
listing=$(python3 -c 'import sys, zipfile; print(" ".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$archive")
want="description.txt orvalle34 orvalle34.exe orvalle34.mp4 orvalle34.nfo orvalle34.srt orvalle34.vtt screenshot.png"
[ "$listing" = "$want" ] || fail "archive holds: $listing"

python3 -m zipfile -e "$archive" "$work/unpacked"
description=$work/unpacked/description.txt
for fact in "Orvalle 34 Invitro" "6 - 8 August 2027" "The Harbour Hall, Orvalle" "Chapters" "0:00 " \
            "https://example.org/orvalle34/"; do
  grep -qF "$fact" "$description" || fail "the description does not mention '$fact'"
done
grep -q -- '-->' "$work/unpacked/orvalle34.srt" || fail "the subtitles hold no cue"

[ "$failures" -eq 0 ] || exit 1
echo "ok: $listing"
