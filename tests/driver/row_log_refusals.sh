#!/usr/bin/env bash
# A row log that is not a regular file is refused, said, and the show plays
# on without it:
#   row_log_refusals.sh <orvalle34-headless>
# Opening a FIFO that nobody reads would hold the first frame for ever, and
# /dev/full would take every line without a word.
set -u
intro=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
source "$here/../support/story.sh"
mkfifo "$work/fifo"
for log in "$work/fifo" /dev/full; do
  ORVALLE34_ROW_LOG=$log timeout 60 "$intro" --from 2900 >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "$log: exit status $status: $(tail -n 3 "$work/err")"
  grep -qx "row log: $log is not a regular file: no row log" "$work/err" ||
    fail "$log: not refused: $(grep 'row log' "$work/err")"
  grep -qx "ended: the show reached its end" "$work/out" || fail "$log: the show did not reach its end"
done
echo "ok: a FIFO and /dev/full refused as row logs, the show played to its end"
