#!/usr/bin/env bash
# A short capture across the switch from black to the closing slide, checked
# from the outside with ffprobe, ffmpeg and sox.
#   short_capture.sh <orvalle34-capture> <info.png> <music.ogg>
set -u
capture=$1 slide=$2 tune=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/story.sh"

# Rows 2840 to 2870 are frames 9129 to 9225; the slide comes at row 2848.
first=9129 frames=97
video=$work/short.mp4
"$capture" --out "$video" --size 1280x720 --from 2840 --to 2870 || fail "the capture failed"
[ -z "$(find "$work" -name '.*')" ] || fail "a partial file was left behind"

probe() {  # stream, entries
  ffprobe -v error -select_streams "$1" -show_entries "stream=$2" -of default=noprint_wrappers=1:nokey=1 "$video"
}
[ "$(probe v codec_name)" = h264 ] || fail "video codec is $(probe v codec_name)"
[ "$(probe v r_frame_rate)" = 60/1 ] || fail "frame rate is $(probe v r_frame_rate)"
[ "$(probe v width,height | paste -sd x)" = 1280x720 ] || fail "size is $(probe v width,height | paste -sd x)"
counted=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$video")
[ "$counted" -eq "$frames" ] || fail "$counted frames, expected $frames"

[ "$(probe a codec_name)" = aac ] || fail "audio codec is '$(probe a codec_name)'"
awk -v d="$(probe a duration)" -v want="$frames" 'BEGIN { exit !(d - want / 60 < 0.03 && want / 60 - d < 0.03) }' ||
  fail "audio lasts $(probe a duration) s, the video $frames/60 s"

# The sound is the tune's span at the frames' time, cut here by sample count
# (800 samples a frame at 48 kHz): subtracting that span leaves only the
# codec's error, far less than subtracting the span a frame later leaves.
ffmpeg -v error -i "$video" -map 0:a -ac 1 -ar 48000 "$work/captured.wav" || fail "could not decode the audio"
ffmpeg -v error -i "$tune" -ac 1 -ar 48000 "$work/whole.wav" || fail "could not decode the tune"
sox "$work/whole.wav" "$work/tune.wav" trim $((first * 800))s $((frames * 800))s || fail "could not cut the tune"
sox "$work/whole.wav" "$work/later.wav" trim $(((first + 1) * 800))s $((frames * 800))s ||
  fail "could not cut the tune"
rms() { sox "$@" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'; }
signal=$(rms "$work/tune.wav")
residue=$(rms -m -v 1 "$work/captured.wav" -v -1 "$work/tune.wav")
off_by_a_frame=$(rms -m -v 1 "$work/captured.wav" -v -1 "$work/later.wav")
awk -v s="$signal" -v r="$residue" -v o="$off_by_a_frame" 'BEGIN { exit !(s > 0.01 && r < 0.3 * s && r < 0.5 * o) }' ||
  fail "the audio is not the tune from frame $first: RMS $signal, after subtracting the tune $residue, the tune a frame later $off_by_a_frame"

# PSNR of decoded frame k against a 1920x1080 reference picture, scaled.
psnr() {  # k, reference input options..., reference filter
  local k=$1 filter=${*: -1}
  set -- "${@:2:$#-2}"
  ffmpeg -v info -i "$video" "$@" -filter_complex \
    "[0:v]select=eq(n\\,$k),format=rgb24[a];[1:v]$filter,scale=1280:720:flags=area,format=rgb24[b];[a][b]psnr" \
    -frames:v 1 -f null - 2>&1 | sed -n 's/.*PSNR.* average:\([0-9.inf]*\).*/\1/p'  | sed 's/^inf$/99/'
}
slide_ref=(-i "$slide" "pad=1920:1080:320:180:black")
black_ref=(-f lavfi -i "color=black:s=1920x1080" "null")
# k=0 is row 2840.1, still black; k=64 is row 2860.0, on the slide.
on_black=$(psnr 0 "${black_ref[@]}")
on_slide=$(psnr 64 "${slide_ref[@]}")
black_as_slide=$(psnr 0 "${slide_ref[@]}")
awk -v b="$on_black" -v s="$on_slide" -v x="$black_as_slide" 'BEGIN { exit !(b >= 40 && s >= 30 && x < 20) }' ||
  fail "PSNR: first frame vs black $on_black dB, frame at row 2860 vs the slide $on_slide dB, first frame vs the slide $black_as_slide dB"
# A name ending in .webm gives VP9 with Opus.
"$capture" --out "$work/short.webm" --size 1280x720 --from 2850 --to 2852 || fail "the WebM capture failed"
codecs=$(ffprobe -v error -show_entries stream=codec_name -of csv=p=0 "$work/short.webm" | paste -sd ,)
[ "$codecs" = vp9,opus ] || fail "the WebM file holds $codecs"

echo "ok: $frames frames at 60/s, 1280x720, audio $(probe a duration) s; slide at $on_slide dB"
