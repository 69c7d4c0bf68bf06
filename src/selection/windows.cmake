# The parametric selection window TFanalog, over the category table and the
# range table it is given.
chipdex_window_module(selection
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/selection_controls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/selection_window.cpp
  DEPENDS chipdex_shell_windows
)
