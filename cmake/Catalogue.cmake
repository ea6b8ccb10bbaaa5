# The asset store's files, in the order it keeps them, read from the one
# catalogue the intro compiles in (src/assets/Catalogue.h): ORV_CATALOGUE,
# and of those ORV_CATALOGUE_MODELS and ORV_CATALOGUE_PICTURES.
set(catalogue_header ${CMAKE_SOURCE_DIR}/src/assets/Catalogue.h)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${catalogue_header})
file(STRINGS ${catalogue_header} entries REGEX "^    {\"[^\"]+\"")
set(ORV_CATALOGUE "")
foreach(entry ${entries})
  string(REGEX REPLACE "^    {\"([^\"]+)\".*" "\\1" name "${entry}")
  list(APPEND ORV_CATALOGUE ${name})
endforeach()
set(ORV_CATALOGUE_MODELS ${ORV_CATALOGUE})
list(FILTER ORV_CATALOGUE_MODELS INCLUDE REGEX "\\.glb$")
set(ORV_CATALOGUE_PICTURES ${ORV_CATALOGUE})
list(FILTER ORV_CATALOGUE_PICTURES INCLUDE REGEX "\\.png$")

# The same catalogue for C++: include "assets/Catalogue.h".
add_library(orv_catalogue INTERFACE)
target_include_directories(orv_catalogue INTERFACE ${CMAKE_SOURCE_DIR}/src)
