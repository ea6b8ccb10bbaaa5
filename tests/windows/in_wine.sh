#!/usr/bin/env bash
# Runs the Windows program $ORV_WINDOWS_EXE under wine and exits with its
# status, after stopping the wine server; for expect_startup_failure.sh.
set -u
source "$(dirname "$0")/wine.sh"
"$wine64" "$ORV_WINDOWS_EXE"
status=$?
stop_wine
exit "$status"
