#!/usr/bin/env bash
# The page on a phone (see phone_page.mjs), with the party's date and place
# that the preview must name read from their one home:
#   phone_page.sh <web dir> <Party.h> <screenshot dir>
# Leaves portrait.png and landscape.png (390 x 844 and 844 x 390 at 3
# device pixels a CSS pixel) in the screenshot dir.
set -u
source "$(dirname "$0")/page_support.sh" "$1"
fact() { sed -n "s/.*const char\\* $1 = \"\\(.*\\)\";.*/\\1/p" "$2"; }
dates=$(fact dates "$2") venue=$(fact venue "$2")
[ -n "$dates" ] && [ -n "$venue" ] || fail "no dates or venue in $2"
mkdir -p "$3"
timeout "${browser_timeout:-300}" node "$(dirname "$0")/phone_page.mjs" "$page" "$3" "$work/profile" "$dates" "$venue" ||
  fail "the page on a phone"
