# What a failing test tells: for each program it started, the program's last
# lines of output and whether it still runs or how it ended, and a screenshot
# of the display it drew on ($story_display, else $DISPLAY), or the
# picture a headless program left instead ($story_picture). Sourced by the
# test scripts; a script names what it starts with watch_program and fails
# with fail.

watched_programs=()
kept_files=()

# Files to keep beside the screenshot when the test fails, such as a row log.
keep_on_failure() {  # file...
  kept_files+=("$@")
}

# Remembers a program the script started in the background.
watch_program() {  # name, pid, output file...
  local name=$1 pid=$2
  shift 2
  local IFS='|'
  watched_programs+=("$pid|$name|$*")
}

# Where a failure's screenshot (.png) and files are kept after the test's
# own folder is gone.
failure_path() {  # suffix
  local folder=${ORV_FAILURE_SHOTS:-${TMPDIR:-/tmp}}
  mkdir -p "$folder"
  echo "$folder/${ORV_TEST_NAME:-$(basename "$0" .sh)}-$(date +%H%M%S)-$$$1"
}

tell_story() {
  local entry pid name outputs output state shot file kept
  for entry in "${watched_programs[@]}"; do
    IFS='|' read -r pid name outputs <<<"$entry"
    if kill -0 "$pid" 2>/dev/null; then
      state="still runs (pid $pid)"
    else
      wait "$pid" 2>/dev/null
      state="ended with status $?"
    fi
    echo "--- $name $state; its last lines:"
    IFS='|' read -ra outputs <<<"$outputs"
    for output in "${outputs[@]}"; do
      [ -f "$output" ] && tail -n 20 "$output" | tr -d '\r'
    done
  done
  for file in "${kept_files[@]}"; do
    kept=$(failure_path "-$(basename "$file")")
    cp "$file" "$kept" 2>/dev/null && echo "--- kept $kept"
  done
  local display=${story_display:-${DISPLAY:-}}
  if [ -n "${story_picture:-}" ]; then
    shot=$(failure_path .png)
    if cp "$story_picture" "$shot" 2>/dev/null; then
      echo "--- the last picture it made: $shot"
    else
      echo "--- it made no picture ($story_picture)"
    fi
  elif [ -n "$display" ]; then
    shot=$(failure_path .png)
    if timeout 20 ffmpeg -loglevel error -y -f x11grab -i "$display" -frames:v 1 "$shot" </dev/null; then
      echo "--- the screen $display showed: $shot"
    else
      echo "--- no screenshot of $display"
    fi
  fi
}

fail() {
  echo "FAIL: $*" >&2
  tell_story >&2
  exit 1
}
