# The print windows: the print selection window TFormc with its printer panel
# and its output (printer, pictures, PDF), and the preview TfmPreview shown
# inside it. The program connects the print window to the element window.
chipdex_window_module(print
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/preview_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_output.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printer_panel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/system_printer.cpp
  DEPENDS chipdex_shell_windows
)

# The printer is a module of its own beside the program, loaded when the
# printer is first asked for: Qt Print Support and the print service's library
# (with its encryption, Kerberos and service discovery libraries) would
# otherwise be loaded and bound at every start. It holds Qt's printer and
# print dialog, and the print service's answers that Qt's printer does not
# pass on.
find_package(Cups REQUIRED)
add_library(chipdex_printing MODULE
  ${CMAKE_CURRENT_LIST_DIR}/printing_module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_queue.cpp)
target_include_directories(chipdex_printing PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(chipdex_printing PRIVATE chipdex_options Qt6::PrintSupport Cups::Cups)
set_target_properties(chipdex_printing PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CHIPDEX_OUTPUT_DIR})
target_compile_definitions(chipdex_print_windows PRIVATE CHIPDEX_PRINTING_MODULE="$<TARGET_FILE_NAME:chipdex_printing>")
# Whatever links the print windows finds the module built beside it.
add_dependencies(chipdex_print_windows chipdex_printing)
