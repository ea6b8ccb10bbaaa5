# Where scripts/setup.sh builds raylib and GLFW: $ORV_DEPS when set, else
# build/deps. Under it, prefix/ holds the Linux build, windows/prefix/ the
# Windows cross build and web/prefix/ the web build.
if(DEFINED ENV{ORV_DEPS})
  set(deps $ENV{ORV_DEPS})
else()
  set(deps ${CMAKE_SOURCE_DIR}/build/deps)
endif()
set(ORV_DEPS ${deps} CACHE PATH "where scripts/setup.sh builds raylib and GLFW")
set(ORV_DEPS_PREFIX ${ORV_DEPS}/prefix)
set(ORV_WINDOWS_PREFIX ${ORV_DEPS}/windows/prefix)
set(ORV_WEB_PREFIX ${ORV_DEPS}/web/prefix)
