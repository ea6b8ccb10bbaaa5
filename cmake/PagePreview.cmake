# What a chat or a social site shows for a shared link to the page: its
# title, the party's date and place, and the card picture. Functions only,
# so a test can run them as a script.

include(${CMAKE_CURRENT_LIST_DIR}/WindowTitle.cmake)
set(ORV_PARTY_FACTS ${CMAKE_CURRENT_LIST_DIR}/../tools/imagegen/Party.h)
set(ORV_PUBLIC_ADDRESS_CHECK ${CMAKE_CURRENT_LIST_DIR}/../scripts/public-address.py)

# Text for an HTML attribute or element.
function(orv_html_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  string(REPLACE "'" "&#39;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The address of the folder the page is served from, ending in "/", from the
# page's public address (its folder or the page itself); "" for "". Anything
# but a plain http(s) address stops the build, since it lands in the page;
# scripts/public-address.py says what is plain, for the release too.
function(orv_page_folder address out)
  if(address STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND python3 ${ORV_PUBLIC_ADDRESS_CHECK} "${address}"
    RESULT_VARIABLE status ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    string(STRIP "${said}" said)
    message(FATAL_ERROR "${said}")
  endif()
  string(REGEX REPLACE "^([A-Za-z]+://[^/]+/(.*/)?)[^/]*\\.[Hh][Tt][Mm][Ll]?$" "\\1" folder "${address}")
  if(NOT folder MATCHES "/$")
    string(APPEND folder "/")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# The party's date and place, as the pictures show them.
function(orv_party_facts dates_out venue_out)
  file(READ ${ORV_PARTY_FACTS} facts)
  foreach(fact dates venue)
    if(NOT facts MATCHES "const char\\* ${fact} = \"([^\"]*)\"")
      message(FATAL_ERROR "${ORV_PARTY_FACTS}: no ${fact}")
    endif()
    set(${${fact}_out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endforeach()
endfunction()

# The head's preview tags for a page served from ADDRESS (see
# orv_page_folder); without one the picture's address is relative, which
# few sites follow.
function(orv_page_preview_tags address out)
  orv_page_folder("${address}" folder)
  orv_party_facts(dates venue)
  orv_html_escape("${folder}" folder)
  orv_html_escape("Orvalle 34, ${dates} at ${venue}. An invitation that plays in your browser, with its own tune."
                  description)
  orv_window_title(title)
  orv_html_escape("${title}" title)
  set(card "${folder}card.png")
  set(tags
"<meta name=\"description\" content=\"${description}\">
<meta property=\"og:type\" content=\"website\">
<meta property=\"og:title\" content=\"${title}\">
<meta property=\"og:description\" content=\"${description}\">
<meta property=\"og:image\" content=\"${card}\">
<meta property=\"og:image:type\" content=\"image/png\">
<meta property=\"og:image:width\" content=\"1200\">
<meta property=\"og:image:height\" content=\"630\">
<meta property=\"og:image:alt\" content=\"${description}\">
<meta name=\"twitter:card\" content=\"summary_large_image\">
<meta name=\"twitter:title\" content=\"${title}\">
<meta name=\"twitter:description\" content=\"${description}\">
<meta name=\"twitter:image\" content=\"${card}\">")
  if(NOT folder STREQUAL "")
    string(APPEND tags "\n<meta property=\"og:url\" content=\"${folder}\">")
  endif()
  set(${out} "${tags}" PARENT_SCOPE)
endfunction()
