# The parametric selection window TFanalog. Its creation step opens the data
# for the whole program.
chipdex_window_module(selection
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/selection_window.cpp
  DEPENDS chipdex_shell_windows
)
