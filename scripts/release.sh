#!/usr/bin/env bash
# Builds what is missing and packs the release archive
# build/release/orvalle34-VERSION.zip:
#   bash scripts/release.sh [--with-video]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  ""|--with-video) ;;
  *) echo "usage: scripts/release.sh [--with-video]" >&2; exit 2 ;;
esac
# One build at a time in the tree; the packing needs no lock.
mkdir -p "$root/build"
flock "$root/build/.release.lock" bash "$root/scripts/build.sh"
bash "$root/scripts/pack-release.sh" "$root/build" "$root/build/release" "$@"
