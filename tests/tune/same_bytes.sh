#!/usr/bin/env bash
# Renders the tune a second time and checks it matches the built file byte
# for byte.
set -euo pipefail
synth=$1 score=$2 tracks=$3 festival=$4 built=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$synth" --score "$score" --tracks "$tracks" --festival "$festival" --music "$scratch/music.ogg" >/dev/null
cmp "$built" "$scratch/music.ogg"
echo "same bytes: $(stat -c %s "$built") bytes"
