# The page's public address as it reaches the preview tags: the folder of
# the page, escaped for an attribute, and anything but a plain http(s)
# address refused by the one check (its messages: tests/release/refusals.sh).
#   cmake -P page_address.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PagePreview.cmake)

function(expect_folder address expected)
  orv_page_folder("${address}" folder)
  orv_html_escape("${folder}" folder)
  if(NOT folder STREQUAL expected)
    message(SEND_ERROR "${address}: gave '${folder}', not '${expected}'")
  endif()
endfunction()

expect_folder("" "")
expect_folder("https://party.example" "https://party.example/")
expect_folder("https://party.example/invite/" "https://party.example/invite/")
expect_folder("https://party.example/invite" "https://party.example/invite/")
expect_folder("https://party.example/invite/index.html" "https://party.example/invite/")
expect_folder("http://127.0.0.1:8000/index.html" "http://127.0.0.1:8000/")
expect_folder("https://party.example/a&b/it's/" "https://party.example/a&amp;b/it&#39;s/")
expect_folder("HTTPS://PARTY.EXAMPLE/Index.HTML" "HTTPS://PARTY.EXAMPLE/")

# Each refusal stops a build, so each runs in a cmake of its own.
foreach(address
    "javascript:alert(1)"
    "ftp://party.example/"
    "https://"
    "//party.example/"
    "https://party.example/\"><script>alert(1)</script>"
    "https://party.example/a b/"
    "https://party.example/?share=1"
    "https://party.example/#top"
    " https://party.example/"
    "https://-.-/"
    "https://party.example:99999999/")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DADDRESS=${address} -P ${CMAKE_CURRENT_LIST_DIR}/page_address_refused.cmake
    RESULT_VARIABLE status ERROR_VARIABLE said)
  if(status EQUAL 0 OR NOT said MATCHES "ORV_PUBLIC_URL (is|has) ")
    message(SEND_ERROR "'${address}' was not refused: ${said}")
  endif()
endforeach()

# The tags carry the party's facts from their one home.
file(READ ${ORV_PARTY_FACTS} facts)
string(REGEX MATCH "dates = \"([^\"]*)\"" found "${facts}")
set(dates "${CMAKE_MATCH_1}")
orv_page_preview_tags("https://party.example/invite/" tags)
foreach(wanted
    "<meta property=\"og:image\" content=\"https://party.example/invite/card.png\">"
    "<meta property=\"og:url\" content=\"https://party.example/invite/\">"
    "<meta name=\"twitter:card\" content=\"summary_large_image\">"
    "${dates}")
  string(FIND "${tags}" "${wanted}" at)
  if(at EQUAL -1 OR dates STREQUAL "")
    message(SEND_ERROR "no ${wanted} in the tags:\n${tags}")
  endif()
endforeach()
orv_page_preview_tags("" tags)
if(NOT tags MATCHES "og:image\" content=\"card.png\"" OR tags MATCHES "og:url")
  message(SEND_ERROR "without an address the card's link is not relative:\n${tags}")
endif()
