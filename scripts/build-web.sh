#!/usr/bin/env bash
# Builds the intro's web page into build/web from the assets the native build
# made in build/assets; raylib for the web is built once under $ORV_DEPS/web
# (build/deps/web when unset). ORV_PUBLIC_URL, the address the page will be
# served from, makes its preview tags' links absolute.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: scripts/build-web.sh
Builds the web page into build/web from the native build's assets."
source "$root/scripts/tool-options.sh"
[ $# -eq 0 ] || usage_error "unknown argument: $1"
assets=${ORV_WEB_ASSETS:-$root/build/assets}
start=$(date +%s)
emcmake cmake -S "$root" -B "$root/build/web-build" -DCMAKE_BUILD_TYPE=Release \
  -DORV_ASSET_DIR="$assets" -DORV_WEB_OUT="$root/build/web" \
  ${ORV_PUBLIC_URL+"-DORV_PUBLIC_URL=$ORV_PUBLIC_URL"} >/dev/null
cmake --build "$root/build/web-build" -j"$(nproc)"
echo "build-web: build/web ready in $(( $(date +%s) - start )) s"
