# Sourced by the page tests: serves the built page on 127.0.0.1 and opens it
# in headless chromium with software WebGL 2. Everything started here is
# stopped when the test's shell exits.
web_root=$1
work=$(mktemp -d)
server_pid=""

stop_all() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap stop_all EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/story.sh"

[ -f "$web_root/index.html" ] || fail "no page in $web_root: run scripts/build-web.sh"

# A port the system picks, so parallel runs never collide.
python3 -u -m http.server --bind 127.0.0.1 --directory "$web_root" 0 >"$work/server.log" 2>&1 &
server_pid=$!
watch_program "the web server" "$server_pid" "$work/server.log"
for _ in $(seq 50); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the web server did not start"
page="http://127.0.0.1:$port/index.html"

# browse QUERY BUDGET_MS NAME [--real-time]: loads the page with QUERY under virtual time,
# runs it for BUDGET_MS of page time and leaves the screenshot in
# $work/NAME.png and the console in $work/NAME.log. Headless chromium now and
# then hangs before its screenshot on a loaded machine: one more try then.
# --real-time runs BUDGET_MS of wall time instead, for timings; its
# screenshot may be stale, as headless chromium draws only on demand.
# autoplay_policy, when set, replaces the switch that lets the page play sound.
browse() {
  local query=$1 budget=$2 name=$3 attempt
  local clock=--virtual-time-budget="$budget"
  [ "${4:-}" = --real-time ] && clock=--timeout="$budget"
  for attempt in 1 2; do
    rm -rf "$work/profile"
    timeout "${browser_timeout:-120}" chromium --headless=new --no-sandbox \
      --use-angle=swiftshader --enable-unsafe-swiftshader \
      "${autoplay_policy:---autoplay-policy=no-user-gesture-required}" --window-size=1920,1080 --hide-scrollbars \
      --user-data-dir="$work/profile" --no-first-run --disable-extensions \
      --disable-background-networking --disable-component-update \
      --disable-features=OptimizationGuideModelDownloading,OnDeviceModelService \
      --run-all-compositor-stages-before-draw \
      "$clock" --enable-logging=stderr --v=0 \
      --screenshot="$work/$name.png" "$page$query" >"$work/$name.log" 2>&1 &
    watch_program "chromium on $query" $! "$work/$name.log"
    story_picture=$work/$name.png
    wait $!
    [ -f "$work/$name.png" ] && return 0
    echo "chromium left no screenshot for $query (try $attempt)" >&2
  done
  fail "chromium left no screenshot for $query"
}

# The page's own console lines, without chromium's decoration; with
# --stamped each is preceded by the wall-clock second chromium logged it at.
page_console() {
  if [ "${2:-}" = --stamped ]; then
    sed -n 's/^\[[0-9]*:[0-9]*:[0-9]*\/\([0-9][0-9]\)\([0-9][0-9]\)\([0-9.]*\):.*CONSOLE[:(][0-9]*)\{0,1\}\] "\(.*\)", source.*/\1 \2 \3 \4/p' "$work/$1.log" \
      | awk '{ t = $1 * 3600 + $2 * 60 + $3; $1 = $2 = $3 = ""; sub(/^ +/, ""); printf "%.3f %s\n", t, $0 }'
  else
    sed -n 's/.*:CONSOLE[:(][0-9]*)\{0,1\}\] "\(.*\)", source.*/\1/p' "$work/$1.log"
  fi
}
