# Runs Windows programs under Debian's wine64 in the tests' own prefix
# ($WINEPREFIX, set by ctest). Sourced by the test scripts; the wine server
# they start is stopped when the script exits.
wine64=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEPREFIX WINEDEBUG=-all
# No offer to install .NET or a web browser engine when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

stop_wine() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
}

# Gives the script its work folder: on exit, whatever the script started,
# the wine server and the folder go.
make_wine_work() {
  work=$(mktemp -d)
  trap 'kill $(jobs -p) 2>/dev/null; stop_wine; rm -rf "$work"' EXIT
}

# Starts EXE under wine, its output in $work/out, and waits up to a minute
# for its window (find_window, from tests/support/screen.sh); sets pid and
# window. Needs tests/support/story.sh.
start_under_wine() {  # exe, window title, arguments...
  "$wine64" "$1" "${@:3}" >"$work/out" 2>&1 &
  pid=$!
  watch_program "the intro under wine" "$pid" "$work/out"
  window=$(find_window 60 --name "^$2\$")
  [ -n "$window" ] || fail "no window titled '$2'"
}

# Presses Return in the message box BOX of the program PID until the program
# ends (ten tries a second apart); fails when it is still running.
dismiss_message_box() {  # box, pid, what to name in the failure
  for _ in $(seq 10); do
    xdotool key --window "$1" Return 2>/dev/null
    sleep 1
    kill -0 "$2" 2>/dev/null || return 0
  done
  fail "${3:-}dismissing the message box did not end the intro"
}
