#!/usr/bin/env bash
# Makes the wine prefix the Windows tests share, once, so that no test times
# wine's own first start (about 12 s).
set -eu
source "$(dirname "$0")/wine.sh"
trap stop_wine EXIT
[ -f "$WINEPREFIX/system.reg" ] && exit 0
mkdir -p "$WINEPREFIX"
"$wine64" wineboot --init
stop_wine
[ -f "$WINEPREFIX/system.reg" ] || { echo "wineboot made no prefix in $WINEPREFIX" >&2; exit 1; }
