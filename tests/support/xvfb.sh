#!/usr/bin/env bash
# Starts or stops the virtual display the window tests share.
set -eu
action=$1 display=$2
pidfile="${TMPDIR:-/tmp}/orvalle34-xvfb${display#:}.pid"
case "$action" in
  start)
    if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then exit 0; fi
    Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    echo $! > "$pidfile"
    for _ in $(seq 50); do
      xdpyinfo -display "$display" >/dev/null 2>&1 && exit 0
      sleep 0.1
    done
    echo "Xvfb did not come up on $display" >&2; exit 1 ;;
  stop)
    [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
    rm -f "$pidfile" ;;
esac
