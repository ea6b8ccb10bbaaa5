# Runs Windows programs under Debian's wine64 in the tests' own prefix
# ($WINEPREFIX, set by ctest). Sourced by the test scripts; the wine server
# they start is stopped when the script exits.
wine64=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEPREFIX WINEDEBUG=-all
# No offer to install .NET or a web browser engine when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

stop_wine() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
}
