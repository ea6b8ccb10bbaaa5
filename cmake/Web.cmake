# The intro as a web page, configured with emcmake by scripts/build-web.sh:
# the same intro code, raylib 6.0 built for the web from the same sources,
# and the assets the native build generated (ORV_ASSET_DIR). The page and the
# files it loads go to ORV_WEB_OUT.
set(ORV_ASSET_DIR ${CMAKE_SOURCE_DIR}/build/assets CACHE PATH "assets made by the native build")
set(ORV_WEB_OUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "where the page and its files go")

# --- Workarounds for Debian's emscripten 3.1.6 -------------------------------
# 1. Its GLFW lacks two calls raylib's web platform makes: our own no-ops,
#    force-included into raylib's sources.
set(ORV_WEB_GLFW_COMPAT ${CMAKE_SOURCE_DIR}/src/web/glfw_compat.h)
# 2. Its linker scripts need Debian's node modules (acorn), which another
#    node on PATH would not find.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
# 3. Its HTML minifier crashes (a packaging fault): the page is written as is.
set(ORV_WEB_NO_MINIFIER -sMINIFY_HTML=0)
# -----------------------------------------------------------------------------

# raylib for the web (OpenGL ES 3 / WebGL 2), built once beside the native
# one from the source scripts/setup.sh unpacked.
if(NOT EXISTS ${ORV_WEB_PREFIX}/lib/libraylib.a)
  if(NOT EXISTS ${ORV_DEPS}/raylib-src/src/raylib.h)
    message(FATAL_ERROR "no raylib source in ${ORV_DEPS}/raylib-src: run scripts/setup.sh first")
  endif()
  message(STATUS "Building raylib 6.0 for the web under ${ORV_DEPS}/web (once)")
  set(raylib_build ${ORV_DEPS}/web/raylib-build)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${ORV_DEPS}/raylib-src -B ${raylib_build}
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_INSTALL_PREFIX=${ORV_WEB_PREFIX} -DPLATFORM=Web
      -DGRAPHICS=GRAPHICS_API_OPENGL_ES3 -DBUILD_EXAMPLES=OFF
      "-DCMAKE_C_FLAGS=-include ${ORV_WEB_GLFW_COMPAT}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${raylib_build} -j2 OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${raylib_build} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
add_library(orv_raylib INTERFACE)
target_include_directories(orv_raylib SYSTEM INTERFACE ${ORV_WEB_PREFIX}/include)
target_link_libraries(orv_raylib INTERFACE ${ORV_WEB_PREFIX}/lib/libraylib.a)
target_link_options(orv_raylib INTERFACE
  -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1)

foreach(asset tracks.bin music.ogg card.png orvalle34.ico)
  if(NOT EXISTS ${ORV_ASSET_DIR}/${asset})
    message(FATAL_ERROR "no ${asset} in ${ORV_ASSET_DIR}: run the native build first")
  endif()
endforeach()
include(cmake/PagePreview.cmake)
include(cmake/Embed.cmake)
orv_use_native_assets()

add_subdirectory(lib)
foreach(part ${ORV_INTRO_PARTS} cli web)
  add_subdirectory(src/${part})
endforeach()
# Only the page is built here: the desktop programs stay native.
set_target_properties(orvalle34 orvalle34-headless PROPERTIES EXCLUDE_FROM_ALL TRUE)
