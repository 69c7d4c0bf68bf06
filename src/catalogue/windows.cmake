# The data module TForm2: a window that is never shown; it runs the start-up
# loads of the catalogue lists and holds the named fonts.
chipdex_window_module(catalogue
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_module.cpp
  DEPENDS chipdex_shell_windows
)
