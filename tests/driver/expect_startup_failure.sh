#!/usr/bin/env bash
# Runs an intro build that must fail at startup and checks how it ends:
#   expect_startup_failure.sh "<message>" "<forbidden output regex or empty>" <program> [env NAME=VALUE...]
# The program must stop by itself with a non-zero status (not a signal) and
# its last line on standard error must be exactly the message.
set -u
message=$1 forbidden=$2 program=$3
shift 3
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

timeout 60 env "$@" "$program" >"$out" 2>"$err"
status=$?
# A Windows program ends its lines with CR LF.
last=$(tail -n 1 "$err" | tr -d '\r')
fail=0
if [ "$status" -eq 0 ] || [ "$status" -ge 124 ]; then
  echo "exit status $status: expected an orderly failure" >&2; fail=1
fi
if [ "$last" != "$message" ]; then
  echo "last error line: '$last'" >&2
  echo "expected:        '$message'" >&2; fail=1
fi
if [ -n "$forbidden" ] && grep -Eq "$forbidden" "$out" "$err"; then
  echo "output shows work that must not have happened ($forbidden):" >&2
  grep -E "$forbidden" "$out" "$err" >&2; fail=1
fi
[ "$fail" -eq 0 ] || { echo "--- stdout"; tail -n 20 "$out"; echo "--- stderr"; cat "$err"; } >&2
exit "$fail"
