# Sourced by setup.sh: GLFW 3.4 and raylib 6.0 cross-built with mingw-w64 as
# static libraries under $deps/windows, from the same checked Debian
# sources as the Linux ones. Skipped when already built.

windows_prefix="$deps/windows/prefix"
windows_toolchain="$root/cmake/mingw-w64.cmake"

build_windows_glfw() {
  [ -f "$windows_prefix/lib/libglfw3.a" ] && return 0
  fetch_glfw
  build_static "$glfw_tarball" "$deps/windows/glfw" "$windows_prefix" \
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
    -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF
}

build_windows_raylib() {
  [ -f "$windows_prefix/lib/libraylib.a" ] && return 0
  fetch_raylib
  build_static "$raylib_tarball" "$deps/windows/raylib" "$windows_prefix" \
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DORV_WINDOWS_PREFIX="$windows_prefix" \
    -Dglfw3_DIR="$windows_prefix/lib/cmake/glfw3" \
    -DPLATFORM=Desktop -DUSE_EXTERNAL_GLFW=ON -DBUILD_EXAMPLES=OFF
}

if [ ! -f "$windows_prefix/lib/libraylib.a" ]; then
  echo "setup: cross-building GLFW 3.4 and raylib 6.0 for Windows under $deps/windows (once)"
fi
build_windows_glfw
build_windows_raylib
