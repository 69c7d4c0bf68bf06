# The print windows: the print selection window TFormc and the preview
# TfmPreview shown inside it. The print window and the
# element window call each other (its "Печать" opens the print window, leaving
# the print window shows the chosen chip in it).
chipdex_window_module(print
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/preview_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_queue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_window.cpp
  DEPENDS chipdex_shell_windows chipdex_element_windows
)
# The print service's answers, which Qt's printer does not pass on.
find_package(Cups REQUIRED)
target_link_libraries(chipdex_print_windows PRIVATE Cups::Cups)
