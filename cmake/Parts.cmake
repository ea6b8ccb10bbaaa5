# The folders of src/ the intro itself is made of, on every platform. The
# desktop build adds its tools to them, the web build its page.
set(ORV_INTRO_PARTS facts sync assets scene overlay driver)

# The intro's window title, from its one home, for what names the intro
# outside the code: the Windows file's details and the page.
function(orv_window_title out)
  set(header ${CMAKE_SOURCE_DIR}/src/driver/WindowTitle.h)
  file(READ ${header} text)
  if(NOT text MATCHES "windowTitle = \"([^\"]*)\"")
    message(FATAL_ERROR "${header}: no windowTitle")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
endfunction()
