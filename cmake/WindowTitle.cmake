# The intro's window title, from its one home, for what names the intro
# outside the code: the Windows file's details and the page. A function
# only, so a test can run it as a script.

set(ORV_WINDOW_TITLE_HEADER ${CMAKE_CURRENT_LIST_DIR}/../src/driver/WindowTitle.h)

function(orv_window_title out)
  file(READ ${ORV_WINDOW_TITLE_HEADER} text)
  if(NOT text MATCHES "windowTitle = \"([^\"]*)\"")
    message(FATAL_ERROR "${ORV_WINDOW_TITLE_HEADER}: no windowTitle")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
