#!/usr/bin/env bash
# What an uploader gets, checked from the outside with ffprobe and ffmpeg:
# an upload-ready capture across the first sung lines with its chapters and
# subtitles, and a short 4K span against its 1080p twin.
#   video_master.sh <orvalle34-capture>
set -u
capture=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
rows_per_second=$(awk 'BEGIN { printf "%.15f", 1120 / 60 }')

# Rows 2058 to 2136: the first line appears at row 2064, the second at 2128.
from=2058
video=$work/upload.mp4
"$capture" --upload --out "$video" --from $from --to 2136 >"$work/upload.log" || {
  cat "$work/upload.log" >&2; echo "FAIL: the upload capture failed" >&2; exit 1; }
[ -z "$(find "$work" -name '.*')" ] || fail "a partial file was left behind"

probe() {  # file, stream, entries
  ffprobe -v error -select_streams "$2" -show_entries "stream=$3" -of default=noprint_wrappers=1:nokey=1 "$1"
}
[ "$(probe "$video" v profile)" = High ] || fail "video profile is $(probe "$video" v profile)"
[ "$(probe "$video" v has_b_frames)" = 2 ] || fail "B-frames: $(probe "$video" v has_b_frames)"
[ "$(probe "$video" a codec_name),$(probe "$video" a profile),$(probe "$video" a sample_rate)" = aac,LC,48000 ] ||
  fail "audio is $(probe "$video" a codec_name),$(probe "$video" a profile),$(probe "$video" a sample_rate)"
keyframes=$(ffprobe -v error -select_streams v -show_entries frame=key_frame -of csv=p=0 "$video" |
  cut -d, -f1 | grep . | awk '$1 == 1 { printf "%s%d", sep, NR - 1; sep = " " }')
expected=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$video" |
  awk '{ for (f = 0; f < $1; f += 30) { printf "%s%d", sep, f; sep = " " } }')
[ "$keyframes" = "$expected" ] || fail "keyframes at frames $keyframes, expected $expected"
# The index (moov) comes before the media (mdat), so playing starts at once.
order=$(python3 - "$video" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    data = f.read()
at, boxes = 0, []
while at + 8 <= len(data):
    size, kind = struct.unpack(">I4s", data[at:at + 8])
    boxes.append(kind.decode("latin-1"))
    at += size if size else len(data)
print(" ".join(b for b in boxes if b in ("moov", "mdat")))
PY
)
[ "$order" = "moov mdat" ] || fail "top-level boxes in the order: $order"

# Chapters: ffprobe reads them from the file. The span's 4.2 s are one
# chapter, under the title of the section it starts in.
chapters=$(ffprobe -v error -show_chapters -show_entries chapter=start_time,end_time:chapter_tags=title \
  -of csv=p=0 "$video")
[ "$chapters" = "0.000000,4.183000,Show" ] || fail "chapters: $chapters"

# Subtitles beside the video: each line's cue starts on the first frame
# whose row is its karaoke row (2064, 2128).
srt=$work/upload.srt vtt=$work/upload.vtt
[ -f "$srt" ] && [ -f "$vtt" ] || fail "no subtitles beside the video: $(ls "$work")"
cue_frames() {  # the cues' starts, in frames of the video
  grep -- '-->' "$1" | awk '{ split($1, t, /[:,.]/); printf "%.0f\n", ((t[1] * 60 + t[2]) * 60 + t[3] + t[4] / 1000) * 60 }'
}
row_frames() {  # the first frame of each row, counted from the span's first frame
  awk -v from="$from" -v rps="$rows_per_second" 'function first(r) { f = int(r / rps * 60); while (f / 60 * rps < r - 1e-9) f++; return f }
    { print first($1) - first(from) }'
}
want=$(printf '2064\n2128\n' | row_frames)
[ "$(cue_frames "$srt")" = "$want" ] || fail "SRT cues at frames $(cue_frames "$srt" | paste -sd ' '), expected $(echo $want)"
[ "$(cue_frames "$vtt")" = "$want" ] || fail "WebVTT cues at frames $(cue_frames "$vtt" | paste -sd ' '), expected $(echo $want)"
grep -qx 'I will fly to Orvalle, will you come along?' "$srt" || fail "the first line is not in the SRT"
head -n 1 "$vtt" | grep -qx WEBVTT || fail "the WebVTT file has no header"
grep -q '^I <00:00:0[0-9.]*>will <' "$vtt" || fail "the WebVTT cue has no word timing: $(grep '^I ' "$vtt")"

# 4K: the same frames and the same sound as the 1080p twin, grown.
"$capture" --out "$work/hd.mp4" --from 2100 --to 2102 >/dev/null || fail "the 1080p twin failed"
"$capture" --out "$work/uhd.mp4" --size 3840x2160 --from 2100 --to 2102 >/dev/null || fail "the 4K capture failed"
[ "$(probe "$work/uhd.mp4" v width,height | paste -sd x)" = 3840x2160 ] || fail "4K size: $(probe "$work/uhd.mp4" v width,height)"
count() { ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$1"; }
[ "$(count "$work/hd.mp4")" = "$(count "$work/uhd.mp4")" ] || fail "4K has $(count "$work/uhd.mp4") frames, 1080p $(count "$work/hd.mp4")"
audio_md5() { ffmpeg -v error -i "$1" -map 0:a -f md5 -; }
[ "$(audio_md5 "$work/hd.mp4")" = "$(audio_md5 "$work/uhd.mp4")" ] || fail "4K and 1080p sound differ"
psnr=$(ffmpeg -i "$work/uhd.mp4" -i "$work/hd.mp4" -filter_complex "[0:v]scale=1920:1080:flags=area[a];[a][1:v]psnr" \
  -f null - 2>&1 | sed -n 's/.*average:\([0-9.inf]*\).*/\1/p')
awk -v p="$psnr" 'BEGIN { exit !(p == "inf" || p > 35) }' || fail "4K shrunk to 1080p is not its twin: PSNR $psnr dB"

[ "$failures" -eq 0 ] || exit 1
echo "upload, chapters, subtitles and 4K: as expected (4K against 1080p: PSNR $psnr dB)"
