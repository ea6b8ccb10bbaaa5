#!/usr/bin/env bash
# A program or script answers its command line like the tools people know:
#   answers_like_a_tool.sh VERSION_FILE COMMAND...
# --help and -h: the usage on standard output, nothing on standard error,
# status 0; --version: the release version, status 0; an unknown option:
# the usage on standard error, nothing on standard output, status 2.
set -u
version=$(tr -d '[:space:]' <"$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
call() {
  "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
}

for option in --help -h; do
  call "$@" "$option"
  [ "$status" -eq 0 ] || fail "$option ended with status $status: $(head -3 "$work/err")"
  grep -q '^usage: ' "$work/out" || fail "$option printed no usage on standard output"
  [ ! -s "$work/err" ] || fail "$option wrote to standard error: $(head -3 "$work/err")"
done

call "$@" --version
[ "$status" -eq 0 ] || fail "--version ended with status $status"
grep -qF " $version" "$work/out" || fail "--version printed \"$(head -1 "$work/out")\", not the release $version"

call "$@" --no-such-option
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status"
grep -q '^usage: ' "$work/err" || fail "an unknown option printed no usage on standard error"
[ ! -s "$work/out" ] || fail "an unknown option wrote to standard output: $(head -3 "$work/out")"
echo "ok: $*"
