#!/usr/bin/env bash
# The intro shows its whole 1920 x 1080 frame on displays of any size:
#   fits_every_display.sh <intro_stills> <orvalle34-frame> <track_keys> <info.png> <out dir> [WxH ...]
# On a virtual display of each size the intro, full screen, presents a sung
# line and the closing slide; each screenshot (kept in the out dir) must be
# the frame tool's frame of that row fitted into the screen: see
# check_fitted. Without sizes, the table below. A Windows build (.exe) runs
# under wine ($WINEPREFIX) in a wine virtual desktop of each size, at
# $ORV_WINE_DPI dots an inch if that is set (Windows' display scaling).
set -u
stills=$1 frame_tool=$2 track_keys=$3 info=$4 out=$5
shift 5
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1920x1080 1366x768 1280x1024 1920x1200 2560x1080 3840x2160 800x600)
here=$(dirname "$0")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; stop_own_xvfb; rm -rf "$work"' EXIT
source "$here/../support/story.sh"
source "$here/../support/fitted-frame.sh"
run_stills() { "$stills" "$@"; }
if [[ $stills == *.exe ]]; then
  source "$here/../windows/wine.sh"
  set_wine_dpi() { "$wine64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null; }
  if [ -n "${ORV_WINE_DPI:-}" ]; then
    # The prefix is shared: back to wine's 96 afterwards, whatever happens.
    trap 'kill $(jobs -p) 2>/dev/null; set_wine_dpi 96; stop_wine; stop_own_xvfb; rm -rf "$work"' EXIT
    set_wine_dpi "$ORV_WINE_DPI" || fail "cannot set wine's DPI"
  else
    trap 'kill $(jobs -p) 2>/dev/null; stop_wine; stop_own_xvfb; rm -rf "$work"' EXIT
  fi
  run_stills() { "$wine64" explorer "/desktop=orvalle34,$size" "$stills" "$@"; }
fi

# The middle of the first sung line, and the closing slide a little after it comes up.
read -r sung <<<"$("$track_keys" karaoke:visible |
  awk '$2 != 0 && !from { from = $1; next } from { print int((from + $1) / 2); exit }')"
slide=$("$track_keys" killswitch | awk '$2 == 2 { print $1 + 8; exit }')
[ -n "$sung" ] && [ -n "$slide" ] || fail "no sung line or closing slide in the tracks"
picture=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=s=x:p=0 "$info")
"$frame_tool" --row "$sung" --row "$slide" --out "$work/reference" >/dev/null || fail "the frame tool failed"
mkdir -p "$out"

# Whether the intro says it shows ROW (wine ends its lines with CR LF).
shown() {  # row
  tr -d '\r' <"$work/out" | grep -q "^shown $1\$"
}

# Runs the intro on a display of SIZE, photographs both rows and checks them.
check_display() {  # size
  local size=$1
  start_sized_display "$size"
  rm -f "$work/in"
  mkfifo "$work/in"
  DISPLAY=$sized_display run_stills "$sung" "$slide" <"$work/in" >"$work/out" 2>"$work/err" &
  local pid=$!
  story_display=$sized_display
  watch_program "the intro at $size" "$pid" "$work/out" "$work/err"
  exec 4>"$work/in"
  local row
  for row in "$sung" "$slide"; do
    for _ in $(seq 1800); do
      shown "$row" && break
      kill -0 "$pid" 2>/dev/null || fail "$size: the intro ended before row $row"
      sleep 0.1
    done
    shown "$row" || fail "$size: row $row was not shown within three minutes"
    grab_display "$sized_display" "$size" "$out/$size-row-$row.png" || fail "$size: no screenshot"
    echo >&4
  done
  exec 4>&-
  wait "$pid" || fail "$size: the intro ended with status $?"
  [[ $stills != *.exe ]] || stop_wine
  stop_sized_display
  unset story_display
  # screen WxH frame X Y FWxFH
  local screen fx fy fsize
  read -r _ screen _ fx fy fsize <<<"$(tr -d '\r' <"$work/out" | grep '^screen ')"
  [ "$screen" = "$size" ] || fail "the intro saw a $screen screen on the $size display"
  for row in "$sung" "$slide"; do
    check_fitted "$out/$size-row-$row.png" "$work/reference/row-$row.png" "$size" "$fx" "$fy" "$fsize" "$picture"
  done
}

for size in "${sizes[@]}"; do
  check_display "$size"
done
echo "ok: the whole frame on ${sizes[*]}; screenshots in $out"
