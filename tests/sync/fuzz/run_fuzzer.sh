#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it for 20 seconds.
# Usage: run_fuzzer.sh track_file|table SOURCE_DIR WORK_DIR SHIPPED_TABLE
set -euo pipefail
name=$1 src=$2 work=$3/$1 table=$4
mkdir -p "$work/obj" "$work/corpus"

flags=(-g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I"$src/lib" -I"$src/src")
clang -std=c11 "${flags[@]}" -c "$src/lib/track.c" -o "$work/obj/track.o"
clang -std=c11 "${flags[@]}" -c "$src/lib/device.c" -o "$work/obj/device.o"
objects=("$work/obj/track.o" "$work/obj/device.o")

case $name in
  track_file)
    main=TrackFileFuzzer.cpp
    # A well-formed file to start from: two keys.
    printf '\002\000\000\000\000\000\000\000\000\000\000\000\001\012\000\000\000\000\000\040\101\000' \
      > "$work/corpus/two-keys" ;;
  table)
    main=TableFuzzer.cpp
    clang++ -std=c++20 "${flags[@]}" -c "$src/src/sync/TrackTable.cpp" -o "$work/obj/TrackTable.o"
    objects+=("$work/obj/TrackTable.o")
    cp "$table" "$work/corpus/shipped" ;;
  *) echo "unknown fuzzer $name" >&2; exit 2 ;;
esac

clang++ -std=c++20 "${flags[@]}" -c "$src/tests/sync/fuzz/$main" -o "$work/obj/main.o"
clang++ -fsanitize=fuzzer,address,undefined "$work/obj/main.o" "${objects[@]}" -o "$work/fuzzer"

cd "$work"
exec ./fuzzer -max_total_time=20 -print_final_stats=1 -artifact_prefix="$work/" corpus
