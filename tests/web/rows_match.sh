#!/usr/bin/env bash
# The page's still frames agree with the frame tool's at the same rows:
#   rows_match.sh <web dir> <frame_check> <orvalle34-frame> ROW[:karaoke] ...
set -u
source "$(dirname "$0")/page_support.sh" "$1"
check=$2 frametool=$3
shift 3
failures=0
for wanted in "$@"; do
  row=${wanted%%:*}
  option=""
  [ "$wanted" != "$row" ] && option=--karaoke
  "$frametool" --row "$row" --out "$work/desktop" >"$work/frametool.log" 2>&1 || fail "the frame tool failed at row $row"
  browse "?row=$row" 3000 "page-$row"
  echo -n "row $row: "
  "$check" similar "$work/desktop/row-$row.png" "$work/page-$row.png" $option || failures=$((failures + 1))
done
[ "$failures" -eq 0 ] || fail "$failures rows differ"
