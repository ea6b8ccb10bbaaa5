#!/usr/bin/env bash
# Bad arguments stop the capture at once, non-zero, saying why, and write nothing.
#   expect_usage_error.sh <orvalle34-capture> "<expected text>" <arguments...>
set -u
tool=$1 expected=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
output=$(cd "$work" && "$tool" "$@" 2>&1); status=$?
if [ "$status" -eq 0 ]; then echo "exit status 0 for: $*" >&2; exit 1; fi
if ! grep -qF -- "$expected" <<<"$output"; then echo "no '$expected' in: $output" >&2; exit 1; fi
if [ -n "$(ls -A "$work")" ]; then echo "left behind: $(ls -A "$work")" >&2; exit 1; fi
