#!/usr/bin/env bash
# Packs the release archive from a finished build:
#   pack-release.sh BUILD_DIR OUT_DIR [--with-video]
# OUT_DIR/orvalle34-VERSION.zip holds the Windows and the Linux executable,
# the info text, a screenshot of the show's peak and, with --with-video, a
# recording of the whole show (slow without a graphics card) with its
# subtitles and a description to upload it with: the party's facts, the
# video's chapters and, when ORV_PUBLIC_URL is set, the page's address.
# The same sources give the same archive, byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: scripts/pack-release.sh BUILD_DIR OUT_DIR [--with-video]
Packs OUT_DIR/orvalle34-VERSION.zip from a finished build."
source "$root/scripts/tool-options.sh"
[ $# -eq 2 ] || [ $# -eq 3 ] || usage_error
build=$1 out=$2
with_video=0
case "${3:-}" in
  "") ;;
  --with-video) with_video=1 ;;
  *) usage_error "unknown argument: $3" ;;
esac
# What the recording needs is checked before the show is drawn.
if [ "$with_video" -eq 1 ]; then
  if [ -n "${ORV_PUBLIC_URL:-}" ]; then
    python3 "$root/scripts/public-address.py" "$ORV_PUBLIC_URL" || exit 1
  fi
  command -v ffprobe >/dev/null || { echo "release: ffprobe was not found on PATH; scripts/setup.sh installs it" >&2; exit 1; }
fi

# The show's peak: the music area just over the crowd's heads, second palette cycle
# (data/storyboard.txt); the frame of the README's screenshot.
peak_row=1698

for file in windows/orvalle34.exe orvalle34 orvalle34-frame orvalle34-capture tools/nfogen; do
  [ -x "$build/$file" ] || { echo "release: $build/$file is missing; build it first" >&2; exit 1; }
done

version=$(tr -d '[:space:]' <"$root/VERSION")
archive=$out/orvalle34-$version.zip
# Everything is made in a folder of this run's own and the archive appears
# by one rename, so runs at once and interrupted runs leave nothing half made.
mkdir -p "$out"
work=$(mktemp -d)
partial=$(mktemp "$out/.orvalle34-$version.zip.XXXXXX")
trap 'rm -rf "$work" "$partial"; [ -z "${display:-}" ] || bash "$root/scripts/virtual-display.sh" stop "$display"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
stage=$work/orvalle34-$version
mkdir "$stage"
cp "$build/windows/orvalle34.exe" "$build/orvalle34" "$stage/"
video_note=--video-beside
[ "$with_video" -eq 1 ] && video_note=--video-included
"$build/tools/nfogen" "$root/data/release/orvalle34.nfo.in" "$version" "$video_note" >"$stage/orvalle34.nfo"

# The frame tool and the capture need a display; without one they get a
# virtual display of their own.
if [ -z "${DISPLAY:-}" ]; then
  display=$(bash "$root/scripts/virtual-display.sh" start)
  export DISPLAY=$display
fi
"$build/orvalle34-frame" --row "$peak_row" --out "$work" >/dev/null
mv "$work/row-$peak_row.png" "$stage/screenshot.png"
if [ "$with_video" -eq 1 ]; then
  echo "release: recording the show; this takes a while without a graphics card"
  "$build/orvalle34-capture" --out "$stage/orvalle34.mp4"
  {
    "$build/tools/nfogen" "$root/data/release/description.txt.in" "$version" --video-included
    printf '\nChapters\n'
    ffprobe -v error -show_chapters -show_entries chapter=start_time:chapter_tags=title -of csv=p=0 \
      "$stage/orvalle34.mp4" | awk -F, '{ s = int($1); printf "%d:%02d %s\n", s / 60, s % 60, $2 }'
    if [ -n "${ORV_PUBLIC_URL:-}" ]; then
      printf '\nWatch it live in your browser: %s\n' "$ORV_PUBLIC_URL"
    fi
  } >"$stage/description.txt"
fi

# Sorted entries, one fixed time (the last commit's, or 1980 outside git),
# fixed permissions: nothing of this machine or this moment gets in.
stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)
python3 - "$stage" "$archive" "$partial" "$stamp" <<'PY'
import os, sys, time, zipfile
stage, archive, partial, stamp = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
when = time.gmtime(max(stamp, 315532800))[:6]
with zipfile.ZipFile(partial, "w") as zip:
    for name in sorted(os.listdir(stage)):
        path = os.path.join(stage, name)
        entry = zipfile.ZipInfo(name, date_time=when)
        entry.create_system = 3
        entry.external_attr = (0o100755 if os.access(path, os.X_OK) else 0o100644) << 16
        entry.compress_type = zipfile.ZIP_DEFLATED
        with open(path, "rb") as f:
            zip.writestr(entry, f.read(), compresslevel=9)
umask = os.umask(0)
os.umask(umask)
os.chmod(partial, 0o666 & ~umask)  # mktemp made it private
os.replace(partial, archive)
PY
echo "release: $archive"
python3 -m zipfile -l "$archive"
