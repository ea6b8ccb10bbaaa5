# Sourced by the tests that drive a live intro window through xdotool.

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
