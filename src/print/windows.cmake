# The print windows: for now the enlarged picture view TfmPrw2.
chipdex_window_module(print
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/enlarged_view.cpp
  DEPENDS chipdex_shell_windows
)
