#!/usr/bin/env bash
# A frame tool call with bad arguments must stop at once, non-zero, saying why.
#   expect_usage_error.sh <frame tool> "<expected text>" <arguments...>
set -u
tool=$1 expected=$2
shift 2
output=$("$tool" "$@" 2>&1); status=$?
if [ "$status" -eq 0 ]; then echo "exit status 0 for: $*" >&2; exit 1; fi
if ! grep -qF -- "$expected" <<<"$output"; then echo "no '$expected' in: $output" >&2; exit 1; fi
