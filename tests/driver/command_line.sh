#!/usr/bin/env bash
# The intro refuses a call that makes no sense before any window opens:
#   command_line.sh <intro>
# Run without a display, so a window it tried to open would end the run
# with "Failed to create Window" and status 1 instead: each case must end
# with status 2, its reason as the first line on standard error, exactly,
# the usage after it, and nothing on standard output.
set -u
intro=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program=$(basename "$intro")
failures=0
refused() {  # reason, arguments...
  local reason=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$intro" "$@" >"$work/out" 2>"$work/err" </dev/null
  local status=$? first
  first=$(head -n 1 "$work/err")
  if [ "$status" -ne 2 ] || [ "$first" != "$program: $reason" ] || [ -s "$work/out" ] ||
    [ "$(sed -n 2p "$work/err" | cut -c1-7)" != "usage: " ]; then
    echo "FAIL: $*: status $status, first line '$first', expected '$program: $reason'" >&2
    cat "$work/out" "$work/err" >&2
    failures=$((failures + 1))
  fi
}
refused "unknown option --bogus" --bogus
refused "unexpected argument show" show
refused "unexpected argument 5" --loop 5
refused "not a size from 16x9 to 7680x4320: 1280" --window 1280
refused "not a size from 16x9 to 7680x4320: 8000x4500" --window 8000x4500
refused "--window and --borderless cannot be combined: choose a window or the whole display" --window --borderless
refused "--from needs a value" --from
refused "row 2928 is outside the show (0 to 2928)" --from 2928
refused "row -1 is outside the show (0 to 2928)" --from -1
refused "not a row: nan" --from nan
refused "not a display number: 0" --display 0
refused "not a display number: two" --display two
refused "--loop is given twice" --loop --loop
# Without a display there is none to choose, and the list says so.
refused "there is no display 1" --borderless --display 1
grep -qx "No display was found." "$work/err" || { echo "FAIL: no list of displays after a missing one" >&2; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "ok: 14 calls refused with status 2 before any window"
