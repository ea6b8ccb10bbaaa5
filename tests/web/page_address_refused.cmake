# Runs the page's address check on ADDRESS alone (page_address.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PagePreview.cmake)
orv_page_folder("${ADDRESS}" folder)
