#!/usr/bin/env bash
# Prepares a fresh machine: the Debian packages the build and the tests need,
# then raylib 6.0 and GLFW 3.4 built as static libraries under $ORV_DEPS
# (build/deps when unset).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: scripts/setup.sh
Installs the Debian packages the build and the tests need, and builds raylib
and GLFW under \$ORV_DEPS (build/deps when unset)."
source "$root/scripts/tool-options.sh"
[ $# -eq 0 ] || usage_error "unknown argument: $1"
deps=$(realpath -ms "${ORV_DEPS:-$root/build/deps}")
prefix="$deps/prefix"

packages=(
  build-essential cmake pkg-config clang clang-format libclang-rt-14-dev
  libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxi-dev
  libxkbcommon-dev libgl-dev libasound2-dev
  xvfb xauth libgl1-mesa-dri x11-utils xdotool
  libvorbis-dev libogg-dev nlohmann-json3-dev fonts-dejavu-core
  festival festvox-kallpc16k ffmpeg sox libgtest-dev libstb-dev pocketsphinx pocketsphinx-en-us
  mingw-w64 wine64 python3 file
  emscripten chromium
  pulseaudio pulseaudio-utils
)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these Debian packages are missing; install them as root and run again:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  if ! ls /var/lib/apt/lists/*_Packages* >/dev/null 2>&1; then
    apt-get update -q
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

raylib_installed() {
  pkg-config --exists 'raylib >= 6.0' 2>/dev/null
}

# The machine's own Debian mirror, read from its apt configuration.
debian_mirror() {
  local uri
  uri=$(grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' \
        | grep -E '/debian/?$' | head -n 1 || true)
  if [ -z "$uri" ]; then
    uri=$(grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
          | awk '{print $2}' | grep -E '/debian/?$' | head -n 1 || true)
  fi
  [ -n "$uri" ] || { echo "setup: no Debian mirror found in the apt configuration" >&2; exit 1; }
  echo "${uri%/}"
}

# Fetches a Debian source package through a private apt configuration and
# checks its orig tarball against the SHA-256 we expect.
fetch_source() {
  local name=$1 version=$2 suite=$3 tarball=$4 sha=$5
  local apt="$deps/apt"
  [ -f "$deps/src/$tarball" ] && echo "$sha  $deps/src/$tarball" | sha256sum -c --quiet - && return 0
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$deps/src"
  cat > "$apt/sources.list.d/src.sources" <<SRC
Types: deb-src
URIs: $(debian_mirror)
Suites: sid trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  : > "$apt/sources.list"
  local opts=(-o Dir::Etc::sourcelist="$apt/sources.list"
              -o Dir::Etc::sourceparts="$apt/sources.list.d"
              -o Dir::State::Lists="$apt/lists"
              -o Dir::Cache="$apt/cache"
              -o APT::Get::List-Cleanup=0
              -o APT::Sandbox::User=root)
  if [ ! -f "$apt/updated" ]; then
    apt-get "${opts[@]}" update -q
    touch "$apt/updated"
  fi
  (cd "$deps/src" && apt-get "${opts[@]}" source --download-only "$name=$version")
  if ! echo "$sha  $deps/src/$tarball" | sha256sum -c --quiet -; then
    echo "setup: $tarball does not match its expected SHA-256; refusing to build it" >&2
    rm -f "$deps/src/$tarball"
    exit 1
  fi
  # The .dsc lists the same checksum; a mismatch there means a tampered download.
  grep -q "$sha" "$deps/src/${name}_${version}.dsc" || {
    echo "setup: ${name}_${version}.dsc does not list the expected checksum" >&2; exit 1; }
}

# The two libraries, from Debian's sources, pinned to what we tested.
glfw_tarball=glfw3_3.4.orig.tar.gz
raylib_tarball=raylib_6.0+ds.orig.tar.gz
fetch_glfw() {
  fetch_source glfw3 3.4-3 trixie "$glfw_tarball" \
    c038d34200234d071fae9345bc455e4a8f2f544ab60150765d7704e08f3dac01
}
fetch_raylib() {
  fetch_source raylib 6.0+ds-2 sid "$raylib_tarball" \
    48063be6305afd417a7f44fc588b2f266354cb30c0073ba8fb503d5a0429688e
}

# build_static TARBALL DIR PREFIX [CMAKE_ARGS...]: unpacks TARBALL into
# DIR-src, builds it in DIR-build as static libraries and installs it in PREFIX.
build_static() {
  local tarball=$1 src="$2-src" build="$2-build" install=$3
  shift 3
  rm -rf "$src" "$build" && mkdir -p "$src"
  tar -xzf "$deps/src/$tarball" -C "$src" --strip-components=1
  cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$install" \
    -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$build" -j"$(nproc)" >/dev/null
  cmake --install "$build" >/dev/null
}

build_glfw() {
  [ -f "$prefix/lib/libglfw3.a" ] && return 0
  fetch_glfw
  build_static "$glfw_tarball" "$deps/glfw" "$prefix" \
    -DGLFW_BUILD_WAYLAND=OFF -DGLFW_BUILD_X11=ON \
    -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF
}

build_raylib() {
  [ -f "$prefix/lib/libraylib.a" ] && return 0
  fetch_raylib
  build_static "$raylib_tarball" "$deps/raylib" "$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DUSE_EXTERNAL_GLFW=ON -DBUILD_EXAMPLES=OFF -DOpenGL_GL_PREFERENCE=GLVND
}

install_packages
if raylib_installed; then
  echo "setup: using the installed raylib $(pkg-config --modversion raylib)"
else
  if [ ! -f "$prefix/lib/libraylib.a" ]; then
    echo "setup: building GLFW 3.4 and raylib 6.0 under $deps (once)"
  fi
  build_glfw
  build_raylib
fi
source "$root/scripts/setup-windows.sh"
