#!/usr/bin/env bash
# Packs the release archive twice from a finished build and checks it:
#   check_release.sh <source dir> <build dir>
set -u
root=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

version=$(tr -d '[:space:]' <"$root/VERSION")
pack() {  # out folder, log name
  bash "$root/scripts/pack-release.sh" "$build" "$1" >"$work/$2.log" 2>&1 ||
    { cat "$work/$2.log" >&2; echo "FAIL: packing failed ($2)" >&2; return 1; }
}
pack "$work/first" first || exit 1
archive=$work/first/orvalle34-$version.zip
[ -f "$archive" ] || { echo "FAIL: no orvalle34-$version.zip" >&2; exit 1; }

# Two packs at once into one folder: both succeed, the archive is whole and
# the same, and nothing else is left there.
pack "$work/second" second-a & first_pack=$!
pack "$work/second" second-b || fail "one of two packs at once failed"
wait "$first_pack" || fail "one of two packs at once failed"
cmp -s "$archive" "$work/second/orvalle34-$version.zip" || fail "two packs of the same build differ"
left=$(ls -A "$work/second")
[ "$left" = "orvalle34-$version.zip" ] || fail "packs at once left: $left"

# An interrupted pack leaves nothing in its folder.
setsid bash "$root/scripts/pack-release.sh" "$build" "$work/stopped" >"$work/stopped.log" 2>&1 & stopped=$!
for _ in $(seq 100); do [ -n "$(ls -A "$work/stopped" 2>/dev/null)" ] && break; sleep 0.05; done
sleep 0.5
kill -TERM -- -"$stopped" 2>/dev/null
wait "$stopped"
[ -z "$(ls -A "$work/stopped" 2>/dev/null)" ] || fail "an interrupted pack left: $(ls -A "$work/stopped")"

listing=$(python3 -c 'import sys, zipfile; print(" ".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$archive")
[ "$listing" = "orvalle34 orvalle34.exe orvalle34.nfo screenshot.png" ] || fail "archive holds: $listing"
mkdir "$work/unpacked"
python3 -m zipfile -e "$archive" "$work/unpacked"
cd "$work/unpacked"

# The info text: plain ASCII, at most 80 columns, and the party's facts.
LC_ALL=C grep -n '[^ -~]' orvalle34.nfo && fail "the info text is not plain ASCII"
wide=$(awk 'length($0) > 80 { print NR ": " length($0) " columns" }' orvalle34.nfo)
[ -z "$wide" ] || fail "info text lines wider than 80 columns: $wide"
for fact in "Orvalle 34" "6 - 8 August 2027" "The Harbour Hall, Orvalle" "TRACKED MUSIC" \
            "orvalle34.exe" "./orvalle34" "OpenGL 3.3" "1920 x 1080" "sound device" "orvalle34.mp4"; do
  grep -qF "$fact" orvalle34.nfo || fail "the info text does not mention '$fact'"
done

# The Windows executable: a 64-bit GUI program importing only Windows' own DLLs.
file -b orvalle34.exe | grep -q '^PE32+ executable (GUI) x86-64' || fail "orvalle34.exe is: $(file -b orvalle34.exe)"
system_dlls="kernel32 user32 gdi32 opengl32 winmm shell32 ole32 comdlg32 advapi32 msvcrt"
for dll in $(x86_64-w64-mingw32-objdump -p orvalle34.exe | awk '/DLL Name:/ { print tolower($3) }'); do
  [[ " $system_dlls " == *" ${dll%.dll} "* ]] || fail "orvalle34.exe imports $dll"
done

# The Linux executable: x86-64, and every library it needs is the system's.
file -b orvalle34 | grep -q '^ELF 64-bit LSB .*x86-64' || fail "orvalle34 is: $(file -b orvalle34)"
readelf -d orvalle34 | grep -Eq 'RPATH|RUNPATH' && fail "orvalle34 carries a library search path"
libraries=$(ldd ./orvalle34)
echo "$libraries" | grep -q 'not found' && fail "orvalle34 misses libraries: $libraries"
echo "$libraries" | grep -qF -e "$build" -e "$root" && fail "orvalle34 loads libraries from the build: $libraries"

# The screenshot: a full-size frame of the show.
file -b screenshot.png | grep -q '^PNG image data, 1920 x 1080' || fail "screenshot.png is: $(file -b screenshot.png)"

[ "$failures" -eq 0 ] || exit 1
echo "ok: $(stat -c %s "$archive") bytes, the same twice: $listing"
