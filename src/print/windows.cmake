# The print windows: the print selection window TFormc with its printer panel
# and its output (printer, pictures, PDF), and the preview TfmPreview shown
# inside it. The program connects the print window to the element window.
chipdex_window_module(print
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/preview_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_controls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_output.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_queue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printer_panel.cpp
  DEPENDS chipdex_shell_windows
  QT Qt6::PrintSupport
)
# The print service's answers, which Qt's printer does not pass on.
find_package(Cups REQUIRED)
target_link_libraries(chipdex_print_windows PRIVATE Cups::Cups)
