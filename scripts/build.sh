#!/usr/bin/env bash
# Sets the machine up when needed and builds everything into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: scripts/build.sh
Sets the machine up when needed and builds everything into build/."
source "$root/scripts/tool-options.sh"
[ $# -eq 0 ] || usage_error "unknown argument: $1"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)"
bash "$root/scripts/build-web.sh"
