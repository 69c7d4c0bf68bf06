# The search by function's window TFfunction, opened from the category window
# and the element window.
chipdex_window_module(functions
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/function_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/function_results.cpp
  DEPENDS chipdex_shell_windows
)
