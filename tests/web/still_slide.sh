#!/usr/bin/env bash
# ?row=2856 shows info.png centred on black, pixel for pixel:
#   still_slide.sh <web dir> <frame_check> <info.png>
set -u
source "$(dirname "$0")/page_support.sh" "$1"
check=$2 info=$3
browse "?row=2856" 3000 still
page_console still | grep -q '^page: first frame after' || fail "the still frame was not shown"
"$check" slide "$work/still.png" "$info" || fail "the page does not show info.png centred on black"
