# Helpers for the tests that watch the intro present its 1920 x 1080 frame
# on displays of other sizes. Sourced by the test scripts; they need $work
# and fail().
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/own-xvfb.sh"

# Starts a virtual display of SIZE (WxH) on a free number and sets
# sized_display and sized_display_pid; stop it with stop_sized_display.
start_sized_display() {  # size
  start_own_xvfb "$work/xvfb-$1.log" -screen 0 "${1}x24" -nolisten tcp || fail "Xvfb did not start at $1"
  sized_display=$xvfb_display
  sized_display_pid=$xvfb_pid
}

stop_sized_display() {
  stop_own_xvfb
}

# Writes the whole of DISPLAY (WxH) to FILE.png.
grab_display() {  # display, size, file
  ffmpeg -loglevel error -y -f x11grab -video_size "$2" -i "$1" -frames:v 1 "$3"
}

# PSNR in dB of FILE against REFERENCE, both pictures of one size, over the
# region CROP (w:h:x:y) or all of it; "inf" when they are equal.
psnr() {  # file, reference, [crop]
  local filter=psnr
  [ -n "${3:-}" ] && filter="[0:v]crop=$3[a];[1:v]crop=$3[b];[a][b]psnr"
  ffmpeg -hide_banner -i "$1" -i "$2" -lavfi "$filter" -f null - 2>&1 |
    sed -n 's/.*PSNR.* average:\([0-9.inf]*\).*/\1/p'
}

# True when PSNR value A is at least B.
psnr_at_least() {  # a, b
  [ "$1" = inf ] || awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'
}

# Counts the pixels of FILE in CROP (w:h:x:y) that are not black.
lit_in() {  # file, crop
  ffmpeg -loglevel error -i "$1" -vf "crop=$2" -pix_fmt gray -f rawvideo - | tr -d '\000' | wc -c
}

# Checks a screenshot SHOT of a WxH screen on which the intro says its frame
# sits at X Y with size FWxFH, against the frame tool's 1920 x 1080 frame
# REFERENCE of the same row: the place is whole inside the screen, touches
# two opposite edges, is centred and 16:9; the bars are black; the shot is
# the reference scaled into the place (PSNR >= 30 dB over the screen and over
# the picture PICTURE_W x PICTURE_H centred in the frame: the closing slide).
# Prints the PSNR figures; on a 1920 x 1080 screen the shot must equal the
# reference pixel for pixel.
check_fitted() {  # shot, reference, screen WxH, x, y, frame WxH, picture WxH
  local shot=$1 reference=$2 x=$4 y=$5
  local width=${3%x*} height=${3#*x} fw=${6%x*} fh=${6#*x} pw=${7%x*} ph=${7#*x}
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + fw)) -le "$width" ] && [ $((y + fh)) -le "$height" ] ||
    fail "$3: the frame at $x $y, $6, is not inside the screen"
  [ "$fw" -eq "$width" ] || [ "$fh" -eq "$height" ] || fail "$3: the frame at $6 is smaller than it fits"
  local right=$((width - x - fw)) bottom=$((height - y - fh))
  [ $((right - x)) -le 1 ] && [ $((x - right)) -le 1 ] && [ $((bottom - y)) -le 1 ] && [ $((y - bottom)) -le 1 ] ||
    fail "$3: the frame at $x $y, $6, is off centre"
  local skew=$((9 * fw - 16 * fh))
  [ "${skew#-}" -le 8 ] || fail "$3: the frame at $6 is not 16:9"

  ffmpeg -loglevel error -y -i "$reference" \
    -vf "scale=$fw:$fh:flags=area,pad=$width:$height:$x:$y:black" "$work/expected.png" ||
    fail "cannot scale $reference"
  if [ "$3" = "1920x1080" ]; then
    ffmpeg -loglevel error -y -i "$shot" -pix_fmt rgb24 -f rawvideo "$work/shot.rgb"
    ffmpeg -loglevel error -y -i "$reference" -pix_fmt rgb24 -f rawvideo "$work/reference.rgb"
    cmp -s "$work/shot.rgb" "$work/reference.rgb" || fail "$3: $shot is not the frame tool's frame pixel for pixel"
  fi
  local bar bw bh lit
  for bar in "$x:$height:0:0" "$right:$height:$((x + fw)):0" "$width:$y:0:0" "$width:$bottom:0:$((y + fh))"; do
    IFS=: read -r bw bh _ <<<"$bar"
    [ "$bw" -gt 0 ] && [ "$bh" -gt 0 ] || continue
    lit=$(lit_in "$shot" "$bar")
    [ "$lit" -eq 0 ] || fail "$3: $lit pixels of the bar $bar in $shot are not black"
  done
  # The picture's place on the screen, rounded inwards.
  local px=$((x + ((1920 - pw) / 2 * fw + 1919) / 1920)) py=$((y + ((1080 - ph) / 2 * fh + 1079) / 1080))
  local pcrop="$((pw * fw / 1920 - 1)):$((ph * fh / 1080 - 1)):$px:$py" whole middle
  whole=$(psnr "$shot" "$work/expected.png")
  middle=$(psnr "$shot" "$work/expected.png" "$pcrop")
  [ -n "$whole" ] && [ -n "$middle" ] || fail "$3: no PSNR for $shot"
  echo "$3 $(basename "$shot"): PSNR $whole dB, $middle dB over the middle ${pw}x$ph"
  psnr_at_least "$whole" 30 || fail "$3: $shot is $whole dB from the fitted frame"
  psnr_at_least "$middle" 30 || fail "$3: the middle of $shot is $middle dB from the fitted frame"
}
