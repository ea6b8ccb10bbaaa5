#!/usr/bin/env bash
# The intro shows its whole 1920 x 1080 frame on displays of any size:
#   fits_every_display.sh <intro_stills> <orvalle34-frame> <track_keys> <info.png> <out dir> [WxH ...]
# On a virtual display of each size the intro, full screen, presents a sung
# line and the closing slide; each screenshot (kept in the out dir) must be
# the frame tool's frame of that row fitted into the screen: see
# check_fitted. Without sizes, the table below.
set -u
stills=$1 frame_tool=$2 track_keys=$3 info=$4 out=$5
shift 5
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1920x1080 1366x768 1280x1024 1920x1200 2560x1080 3840x2160 800x600)
here=$(dirname "$0")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/err" ] && tail -n 5 "$work/err" >&2; exit 1; }
source "$here/../support/fitted-frame.sh"

# The middle of the first sung line, and the closing slide a little after it comes up.
read -r sung <<<"$("$track_keys" karaoke:visible |
  awk '$2 != 0 && !from { from = $1; next } from { print int((from + $1) / 2); exit }')"
slide=$("$track_keys" killswitch | awk '$2 == 2 { print $1 + 8; exit }')
[ -n "$sung" ] && [ -n "$slide" ] || fail "no sung line or closing slide in the tracks"
picture=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=s=x:p=0 "$info")
"$frame_tool" --row "$sung" --row "$slide" --out "$work/reference" >/dev/null || fail "the frame tool failed"
mkdir -p "$out"

# Runs the intro on a display of SIZE, photographs both rows and checks them.
check_display() {  # size
  local size=$1
  start_sized_display "$size"
  rm -f "$work/in"
  mkfifo "$work/in"
  DISPLAY=$sized_display "$stills" "$sung" "$slide" <"$work/in" >"$work/out" 2>"$work/err" &
  local pid=$!
  exec 4>"$work/in"
  local row
  for row in "$sung" "$slide"; do
    for _ in $(seq 600); do
      grep -q "^shown $row\$" "$work/out" && break
      kill -0 "$pid" 2>/dev/null || fail "$size: the intro ended before row $row: $(cat "$work/out")"
      sleep 0.1
    done
    grep -q "^shown $row\$" "$work/out" || fail "$size: row $row was not shown within a minute"
    grab_display "$sized_display" "$size" "$out/$size-row-$row.png" || fail "$size: no screenshot"
    echo >&4
  done
  exec 4>&-
  wait "$pid" || fail "$size: the intro ended with status $?"
  stop_sized_display
  # screen WxH frame X Y FWxFH
  local screen fx fy fsize
  read -r _ screen _ fx fy fsize <<<"$(grep '^screen ' "$work/out")"
  [ "$screen" = "$size" ] || fail "the intro saw a $screen screen on the $size display"
  for row in "$sung" "$slide"; do
    check_fitted "$out/$size-row-$row.png" "$work/reference/row-$row.png" "$size" "$fx" "$fy" "$fsize" "$picture"
  done
}

for size in "${sizes[@]}"; do
  check_display "$size"
done
echo "ok: the whole frame on ${sizes[*]}; screenshots in $out"
