#!/usr/bin/env bash
# Fails, naming each file, when a tracked C or C++ file is not laid out as
# .clang-format says. Fix with: git ls-files '*.c' '*.h' '*.cpp' | xargs clang-format -i
set -euo pipefail
cd "$1"
mapfile -t files < <(git ls-files '*.c' '*.h' '*.cpp')
[ "${#files[@]}" -gt 0 ] || { echo "no C or C++ files found under $1" >&2; exit 1; }
# One clang-format for all files: starting it once per file took a minute.
status=0
findings=$(clang-format --dry-run --Werror "${files[@]}" 2>&1 >/dev/null) || status=$?
if [ "$status" -ne 0 ]; then
  unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$findings" | sort -u)
  if [ -n "$unformatted" ]; then
    sed 's/^/not formatted: /' <<<"$unformatted" >&2
  else
    printf 'clang-format failed (status %d):\n%s\n' "$status" "$findings" >&2
  fi
  exit 1
fi
echo "${#files[@]} files formatted"
