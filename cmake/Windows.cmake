# The intro cross-built for Windows x86-64 into build/windows/orvalle34.exe,
# from the assets this build generates, once mingw-w64 and the cross-built
# raylib under ORV_DEPS are present (scripts/setup.sh makes them).
find_program(ORV_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT ORV_MINGW_CXX OR NOT EXISTS ${ORV_WINDOWS_PREFIX}/lib/libraylib.a)
  message(STATUS "Windows build skipped: run scripts/setup.sh for mingw-w64 and the cross-built raylib")
  return()
endif()

include(ExternalProject)
set(ORV_WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)
set(ORV_WINDOWS_EXE ${ORV_WINDOWS_DIR}/orvalle34.exe)
set(ORV_WINDOWS_STILLS ${ORV_WINDOWS_DIR}/intro_stills.exe)
ExternalProject_Add(windows_intro
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${ORV_WINDOWS_DIR}
  PREFIX ${CMAKE_BINARY_DIR}/windows-stamps
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DORV_DEPS=${ORV_DEPS}
    -DORV_WINDOWS_PREFIX=${ORV_WINDOWS_PREFIX}
    -DORV_ASSET_DIR=${ORV_ASSET_DIR}
  INSTALL_COMMAND ""
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${ORV_WINDOWS_EXE} ${ORV_WINDOWS_STILLS})
# The generators run here once; the cross build embeds their output.
add_dependencies(windows_intro images_assets models_assets music_assets tracks_assets)
