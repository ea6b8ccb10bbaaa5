#!/usr/bin/env bash
# Output names that cannot take a tool's file, and programs the capture would
# need at its end, are refused before anything is drawn (these run without a
# display, where drawing would fail otherwise), with status 1 and the exact
# message; what was there is left as it was and nothing is added beside it.
#   refuses_outputs.sh <orvalle34-frame> <orvalle34-report> <orvalle34-capture>
set -u
frame=$1 report=$2 capture=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
nothing="orvalle34-capture: nothing was written to"

# case | what to make in $dir | command | message (\n between lines); $dir is the case's folder
while IFS='|' read -r name make command message; do
  dir=$work/$name
  mkdir -p "$dir"
  (cd "$dir" && eval "$make")
  before=$(cd "$dir" && find . -printf '%p %y %s\n' | sort)
  output=$(eval "DISPLAY= $command" 2>&1); status=$?
  expected=$(eval "printf '%b' \"$message\"")
  after=$(cd "$dir" && find . -printf '%p %y %s\n' | sort)
  if [ "$status" -ne 1 ] || [ "$output" != "$expected" ] || [ "$before" != "$after" ]; then
    echo "$name: status $status, said '$output', expected '$expected'" >&2
    [ "$before" = "$after" ] || echo "$name: the folder changed from [$before] to [$after]" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
row_is_fifo|mkfifo row-5.png|$frame --row 5 --out $dir|orvalle34-frame: $dir/row-5.png is not a regular file
second_row_is_directory|mkdir row-7.png|$frame --row 5 --row 7 --out $dir|orvalle34-frame: $dir/row-7.png is a directory
sheet_is_fifo|mkfifo sheet.png|$frame --sheet 100:108:4 --out $dir/sheet.png|orvalle34-frame: $dir/sheet.png is not a regular file
sheet_is_directory|mkdir sheet.png|$frame --sheet 100:108:4 --out $dir/sheet.png|orvalle34-frame: $dir/sheet.png is a directory
coverage_chart_is_directory|mkdir coverage.png|$frame --coverage 100:108:4 --out $dir|orvalle34-frame: $dir/coverage.png is a directory
report_strip_is_directory|echo old >report.txt; mkdir report.png|$report --from 600 --to 608 --out $dir|orvalle34-report: $dir/report.png is a directory
report_table_is_fifo|mkfifo report.txt|$report --from 600 --to 608 --out $dir|orvalle34-report: $dir/report.txt is not a regular file
report_samples_is_device|ln -s /dev/null frames.csv|$report --from 600 --to 608 --out $dir|orvalle34-report: $dir/frames.csv is not a regular file
srt_is_directory|mkdir x.srt|$capture --out $dir/x.mp4 --from 100 --to 101|orvalle34-capture: $dir/x.srt is a directory\n$nothing $dir/x.mp4
vtt_cannot_be_replaced|echo old >x.srt; mkdir x.vtt; touch x.vtt/kept|$capture --out $dir/x.webm --from 100 --to 101|orvalle34-capture: $dir/x.vtt is a directory\n$nothing $dir/x.webm
srt_is_fifo|mkfifo x.srt|$capture --out $dir/x.mp4 --from 100 --to 101|orvalle34-capture: $dir/x.srt is not a regular file\n$nothing $dir/x.mp4
no_ffprobe|mkdir bin; ln -s $(command -v ffmpeg) bin/ffmpeg|PATH=$dir/bin $capture --out $dir/x.mp4 --from 100 --to 101|orvalle34-capture: ffprobe was not found on PATH; scripts/setup.sh installs it\n$nothing $dir/x.mp4
lock_is_directory|mkdir .x.srt.lock|$capture --out $dir/x.mp4 --from 100 --to 101|orvalle34-capture: cannot make the lock $dir/.x.srt.lock: Is a directory\n$nothing $dir/x.mp4
CASES
exit $((failures > 0))
