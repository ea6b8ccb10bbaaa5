# Helpers for the tests that watch an intro on their display ($DISPLAY).
# Sourced by the test scripts.

# Prints the id of the first window that xdotool's search finds with these
# terms, waiting up to SECONDS for one. A program's own windows come and go
# as it starts (wine's among them), and a search that meets one as it closes
# fails with an X error, so the search is run again until a window is found.
find_window() {  # seconds, xdotool search terms...
  local deadline=$((SECONDS + $1)) found
  shift
  while [ "$SECONDS" -lt "$deadline" ]; do
    found=$(xdotool search "$@" 2>/dev/null | head -n 1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}

# Presses Escape on the window until the program ends (15 s at most). The
# key is held for most of a second: a press and release that reach the
# program between two slow frames would cancel out.
press_escape_until_gone() {  # window id, pid
  for _ in $(seq 15); do
    xdotool keydown --window "$1" Escape 2>/dev/null
    sleep 0.8
    xdotool keyup --window "$1" Escape 2>/dev/null
    sleep 0.2
    kill -0 "$2" 2>/dev/null || return 0
  done
  return 1
}

# Writes the whole screen as raw 1920 x 1080 pixels of the given ffmpeg
# pixel format (gray, rgb24) to FILE; fails unless the file has that size.
grab_screen() {  # pixel format, file
  local bytes_per_pixel=1
  [ "$1" = rgb24 ] && bytes_per_pixel=3
  ffmpeg -loglevel error -y -f x11grab -video_size 1920x1080 -i "$DISPLAY" -frames:v 1 \
    -f rawvideo -pix_fmt "$1" "$2" 2>/dev/null || return 1
  [ "$(stat -c %s "$2")" -eq $((1920 * 1080 * bytes_per_pixel)) ]
}

# Counts the bytes of FILE that are not zero: on a grey screenshot, the
# pixels that are not black.
lit_pixels() {  # file
  tr -d '\000' <"$1" | wc -c
}

# Writes, as raw RGB, the screen the closing slide gives: PICTURE (1280 x 720)
# at (320, 180) on black.
closing_slide_screen() {  # picture, file
  ffmpeg -loglevel error -y -i "$1" -vf "pad=1920:1080:320:180:black" \
    -pix_fmt rgb24 -f rawvideo "$2"
}

# Waits until FILE holds at least COUNT progress lines of the headless intro
# (30 s at most, or until PID ends).
wait_for_progress_lines() {  # file, count, pid
  for _ in $(seq 300); do
    [ "$(grep -c '^music' "$1")" -ge "$2" ] && return 0
    kill -0 "$3" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
