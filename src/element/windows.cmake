# The element window TForm1: its table, picture and notes pages, tab strip and
# page set.
chipdex_window_module(element
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Unit1.cpp
  DEPENDS chipdex_shell_windows chipdex_catalogue_windows chipdex_print_windows
)
