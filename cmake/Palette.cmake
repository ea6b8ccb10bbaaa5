# The intro's colours and band names, for every program that draws with them:
# include "palette/Palette.h".
add_library(orv_palette INTERFACE)
target_include_directories(orv_palette INTERFACE ${CMAKE_SOURCE_DIR}/src)
