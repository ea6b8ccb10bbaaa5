#!/usr/bin/env bash
# What the web build and its tests need beyond the native ones: Debian's
# emscripten and chromium. raylib for the web is built by the web build
# itself (cmake/Web.cmake), once.
set -euo pipefail
packages=(emscripten chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "setup-web: these Debian packages are missing; install them as root and run again:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "setup-web: installing ${missing[*]}"
if ! ls /var/lib/apt/lists/*_Packages* >/dev/null 2>&1; then
  apt-get -o DPkg::Lock::Timeout=900 update -q
fi
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
