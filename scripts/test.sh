#!/usr/bin/env bash
# Builds what is missing and runs every test. ctest starts the virtual display
# and points the audio at ALSA's null device for the tests that need them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: scripts/test.sh
Builds what is missing and runs every test."
source "$root/scripts/tool-options.sh"
[ $# -eq 0 ] || usage_error "unknown argument: $1"
bash "$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
