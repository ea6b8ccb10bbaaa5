#!/usr/bin/env bash
# A file cut short by a full disk is a failure, never a file: under a file
# size limit (with SIGXFSZ ignored, the write that crosses it is short and the
# next one fails) the frame and report tools end with status 1 naming the
# file, leave nothing of their own and keep the file that was there.
#   short_writes.sh <orvalle34-frame> <orvalle34-report>
set -u
frame=$1 report=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/story.sh"

# Runs a tool with files limited to $1 KiB; its output goes to $work/log.
limited() {  # kibibytes, program, arguments...
  local limit=$1
  shift
  (trap '' XFSZ; ulimit -f "$limit"; exec "$@") >"$work/log" 2>&1
}

# The whole frame is about 370 kB; 12 KiB holds its first few writes only.
mkdir "$work/frames"
echo old >"$work/frames/row-1698.png"
limited 12 "$frame" --row 1698 --out "$work/frames"; status=$?
[ "$status" -eq 1 ] || fail "the frame tool ended with status $status: $(cat "$work/log")"
grep -qxF "orvalle34-frame: could not write $work/frames/row-1698.png: File too large" "$work/log" ||
  fail "the frame tool said: $(cat "$work/log")"
[ "$(ls -A "$work/frames")" = row-1698.png ] || fail "the frame tool left: $(ls -A "$work/frames")"
[ "$(cat "$work/frames/row-1698.png")" = old ] || fail "the frame tool replaced the file that was there"
echo "frame tool: $(tail -1 "$work/log")"

# The report's tables fit in 16 KiB, its strip (about 55 kB) does not: no
# file of the three is written.
mkdir "$work/report"
echo old >"$work/report/report.txt"
limited 16 "$report" --from 600 --to 608 --out "$work/report"; status=$?
[ "$status" -eq 1 ] || fail "the report ended with status $status: $(tail -5 "$work/log")"
grep -qxF "orvalle34-report: could not write $work/report/report.png: File too large" "$work/log" ||
  fail "the report said: $(tail -5 "$work/log")"
[ "$(ls -A "$work/report")" = report.txt ] || fail "the report left: $(ls -A "$work/report")"
[ "$(cat "$work/report/report.txt")" = old ] || fail "the report replaced the table that was there"
echo "report: $(tail -1 "$work/log")"
echo ok
