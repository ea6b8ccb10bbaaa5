# Sourced by setup.sh: GLFW 3.4 and raylib 6.0 cross-built with mingw-w64 as
# static libraries under $deps/windows, from the same checked Debian
# sources as the Linux ones. Skipped when already built.

windows_prefix="$deps/windows/prefix"
windows_toolchain="$root/cmake/mingw-w64.cmake"

build_windows_glfw() {
  [ -f "$windows_prefix/lib/libglfw3.a" ] && return 0
  fetch_source glfw3 3.4-3 trixie glfw3_3.4.orig.tar.gz \
    c038d34200234d071fae9345bc455e4a8f2f544ab60150765d7704e08f3dac01
  local src="$deps/windows/glfw-src" build="$deps/windows/glfw-build"
  rm -rf "$src" "$build" && mkdir -p "$src"
  tar -xzf "$deps/src/glfw3_3.4.orig.tar.gz" -C "$src" --strip-components=1
  cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
    -DCMAKE_INSTALL_PREFIX="$windows_prefix" -DBUILD_SHARED_LIBS=OFF \
    -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" >/dev/null
  cmake --install "$build" >/dev/null
}

build_windows_raylib() {
  [ -f "$windows_prefix/lib/libraylib.a" ] && return 0
  fetch_source raylib 6.0+ds-2 sid raylib_6.0+ds.orig.tar.gz \
    48063be6305afd417a7f44fc588b2f266354cb30c0073ba8fb503d5a0429688e
  local src="$deps/windows/raylib-src" build="$deps/windows/raylib-build"
  rm -rf "$src" "$build" && mkdir -p "$src"
  tar -xzf "$deps/src/raylib_6.0+ds.orig.tar.gz" -C "$src" --strip-components=1
  cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DORV_WINDOWS_PREFIX="$windows_prefix" \
    -DCMAKE_INSTALL_PREFIX="$windows_prefix" -Dglfw3_DIR="$windows_prefix/lib/cmake/glfw3" \
    -DPLATFORM=Desktop -DBUILD_SHARED_LIBS=OFF -DUSE_EXTERNAL_GLFW=ON \
    -DBUILD_EXAMPLES=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" >/dev/null
  cmake --install "$build" >/dev/null
}

if [ ! -f "$windows_prefix/lib/libraylib.a" ]; then
  echo "setup: cross-building GLFW 3.4 and raylib 6.0 for Windows under $deps/windows (once)"
fi
build_windows_glfw
build_windows_raylib
