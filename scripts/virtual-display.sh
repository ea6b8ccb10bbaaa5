#!/usr/bin/env bash
# A virtual 1920 x 1080 screen for the programs that draw, on a machine
# without one:
#   virtual-display.sh start [:N]   starts it on :N, or on a free number, and
#                                   prints its name once it answers
#   virtual-display.sh stop :N
# Starting a display that already runs leaves it as it is.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: scripts/virtual-display.sh start [:N] | stop :N
Starts a virtual 1920 x 1080 screen on :N or a free number and prints its
name, or stops it."
source "$root/scripts/tool-options.sh"
source "$root/scripts/own-xvfb.sh"
pidfile() { echo "${TMPDIR:-/tmp}/orvalle34-xvfb${1#:}.pid"; }
# The Xvfb started on :N; a stale file's process id may be another program's by now.
running() {
  local pid
  pid=$(cat "$(pidfile "$1")" 2>/dev/null) && [ -n "$pid" ] &&
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q '^Xvfb '
}

case "${1:-}" in
  start)
    if [ -n "${2:-}" ]; then
      display=$2
      if running "$display"; then echo "$display"; exit 0; fi
      Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    else
      start_own_xvfb /dev/null -screen 0 1920x1080x24 -nolisten tcp ||
        { echo "virtual-display: Xvfb did not start" >&2; exit 1; }
      display=$xvfb_display
    fi
    echo "${xvfb_pid:-$!}" >"$(pidfile "$display")"
    for _ in $(seq 100); do
      if xdpyinfo -display "$display" >/dev/null 2>&1; then echo "$display"; exit 0; fi
      sleep 0.1
    done
    echo "virtual-display: Xvfb did not come up on $display" >&2
    exit 1 ;;
  stop)
    [ -n "${2:-}" ] || usage_error "stop needs the display"
    if running "$2"; then kill "$(cat "$(pidfile "$2")")"; fi
    rm -f "$(pidfile "$2")" ;;
  *)
    usage_error ;;
esac
