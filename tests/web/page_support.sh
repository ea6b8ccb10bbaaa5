# Sourced by the page tests: serves the built page on 127.0.0.1 and opens it
# in headless chromium with software WebGL 2. Everything started here is
# stopped when the test's shell exits.
web_root=$1
work=$(mktemp -d)
server_pid=""

stop_all() {
  kill $(jobs -p) 2>/dev/null
  [ -n "$server_pid" ] && wait "$server_pid" 2>/dev/null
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
# $work/NAME.png and the console in $work/NAME.log. Software WebGL on a
# loaded machine makes a page's frames take seconds each, so chromium is
# ended only when it stalls: nothing new in its log for a minute and a half
# (the page logs its row every 60 frames).
# --real-time runs BUDGET_MS of wall time instead, for timings; its
# screenshot may be stale, as headless chromium draws only on demand.
# autoplay_policy, when set, replaces the switch that lets the page play sound.
browse() {
  local query=$1 budget=$2 name=$3 browser size=-1 still=0
  local clock=--virtual-time-budget="$budget"
  [ "${4:-}" = --real-time ] && clock=--timeout="$budget"
  rm -rf "$work/profile"
  chromium --headless=new --no-sandbox \
    --use-angle=swiftshader --enable-unsafe-swiftshader \
    "${autoplay_policy:---autoplay-policy=no-user-gesture-required}" --window-size=1920,1080 --hide-scrollbars \
    --user-data-dir="$work/profile" --no-first-run --disable-extensions \
    --disable-background-networking --disable-component-update \
    --disable-features=OptimizationGuideModelDownloading,OnDeviceModelService \
    --run-all-compositor-stages-before-draw \
    "$clock" --enable-logging=stderr --v=0 \
    --screenshot="$work/$name.png" "$page$query" >"$work/$name.log" 2>&1 &
  browser=$!
  watch_program "chromium on $query" "$browser" "$work/$name.log"
  story_picture=$work/$name.png
  while kill -0 "$browser" 2>/dev/null; do
    sleep 1
    if [ "$(stat -c %s "$work/$name.log")" != "$size" ]; then
      size=$(stat -c %s "$work/$name.log") still=0
    elif [ $((++still)) -ge 90 ]; then
      fail "chromium stalled on $query: nothing new in its log for 90 s"
    fi
  done
  wait "$browser"
  [ -f "$work/$name.png" ] || fail "chromium left no screenshot for $query"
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
