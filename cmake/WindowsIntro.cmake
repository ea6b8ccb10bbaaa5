# A cross build for Windows makes the intro alone: one statically linked GUI
# executable with an icon and version information. The assets come from a
# native build (ORV_ASSET_DIR); the tools and tests stay native.
if(NOT ORV_ASSET_DIR OR NOT EXISTS ${ORV_ASSET_DIR}/tracks.bin)
  message(FATAL_ERROR "A Windows build embeds a native build's assets: pass -DORV_ASSET_DIR")
endif()

add_library(orv_raylib INTERFACE)
target_include_directories(orv_raylib SYSTEM INTERFACE ${ORV_WINDOWS_PREFIX}/include)
target_link_libraries(orv_raylib INTERFACE
  ${ORV_WINDOWS_PREFIX}/lib/libraylib.a ${ORV_WINDOWS_PREFIX}/lib/libglfw3.a
  opengl32 gdi32 winmm comdlg32 ole32)

include(cmake/Embed.cmake)
orv_use_native_assets()
add_subdirectory(lib)
# The intro reads its command line as the tools do.
add_subdirectory(src/cli)
foreach(part ${ORV_INTRO_PARTS})
  add_subdirectory(src/${part})
endforeach()
set_target_properties(orvalle34-headless PROPERTIES EXCLUDE_FROM_ALL TRUE)

enable_language(RC)
file(READ ${CMAKE_SOURCE_DIR}/VERSION ORV_VERSION)
string(STRIP "${ORV_VERSION}" ORV_VERSION)
string(REPLACE "." "," ORV_VERSION_COMMAS "${ORV_VERSION}")
include(cmake/WindowTitle.cmake)
orv_window_title(ORV_WINDOW_TITLE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORV_WINDOW_TITLE_HEADER})
configure_file(${CMAKE_SOURCE_DIR}/src/driver/orvalle34.rc.in ${CMAKE_BINARY_DIR}/orvalle34.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/orvalle34.rc PROPERTIES
  OBJECT_DEPENDS ${ORV_ASSET_DIR}/orvalle34.ico)
target_sources(orvalle34 PRIVATE ${CMAKE_BINARY_DIR}/orvalle34.rc)
# No console beside the window, no DLL beside the executable, and the same
# bytes from the same sources (no link time stamp).
set_target_properties(orvalle34 PROPERTIES WIN32_EXECUTABLE TRUE)
target_link_options(orvalle34 PRIVATE -static -s -Wl,--no-insert-timestamp)

# The intro presenting still frames, for the display tests under wine.
orv_add_intro(intro_stills ${CMAKE_SOURCE_DIR}/tests/driver/intro_stills.cpp orv_assets orv_music)
target_link_options(intro_stills PRIVATE -static)
