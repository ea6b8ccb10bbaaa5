# Starts a virtual X server on a display number of its own. Sourced.
#
# Xvfb's -displayfd alone picks a free number by binding each taken one in
# turn, and a server that loses that race unlinks the winner's socket on its
# way out: two tests starting at once could end up with no display, or with
# each other's. So every number is taken under a lock first, held by the
# server itself until it exits, and Xvfb's own lock file keeps it off the
# numbers of servers started some other way.

# Starts Xvfb with ARGUMENTS, its output in LOG; sets xvfb_display (":N") and
# xvfb_pid, or returns 1 when no number from 20 to 199 could be had.
start_own_xvfb() {  # log, Xvfb arguments...
  local log=$1 number ready lock
  shift
  local locks=${TMPDIR:-/tmp}/orvalle34-displays
  mkdir -p "$locks" || return 1
  for number in $(seq 20 199); do
    exec {lock}>"$locks/$number.lock" || continue
    if ! flock -n "$lock"; then
      exec {lock}>&-
      continue
    fi
    ready=$(mktemp)
    # The server inherits the lock and keeps it as long as it runs. Without
    # -noreset it starts over whenever its last client leaves, and a program
    # connecting just then is turned away.
    Xvfb ":$number" -displayfd 3 -noreset "$@" 3>"$ready" >"$log" 2>&1 &
    xvfb_pid=$!
    exec {lock}>&-
    for _ in $(seq 300); do
      [ -s "$ready" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$ready" ]; then
      rm -f "$ready"
      xvfb_display=:$number
      return 0
    fi
    rm -f "$ready"
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  done
  return 1
}

# Stops the server start_own_xvfb started and waits until it is gone, so
# that its number is free again.
stop_own_xvfb() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}
