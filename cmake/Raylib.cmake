# raylib 6.0 as built by scripts/setup.sh under ORV_DEPS, or an installed
# raylib 6.0 or newer that pkg-config knows.
if(EXISTS ${ORV_DEPS_PREFIX}/lib/libraylib.a)
  find_package(OpenGL REQUIRED)
  find_package(X11 REQUIRED)
  find_package(Threads REQUIRED)
  add_library(orv_raylib INTERFACE)
  target_include_directories(orv_raylib SYSTEM INTERFACE ${ORV_DEPS_PREFIX}/include)
  target_link_libraries(orv_raylib INTERFACE
    ${ORV_DEPS_PREFIX}/lib/libraylib.a ${ORV_DEPS_PREFIX}/lib/libglfw3.a
    OpenGL::GL m Threads::Threads ${CMAKE_DL_LIBS} X11::X11)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(RAYLIB REQUIRED IMPORTED_TARGET raylib>=6.0)
  add_library(orv_raylib INTERFACE)
  target_link_libraries(orv_raylib INTERFACE PkgConfig::RAYLIB)
endif()
