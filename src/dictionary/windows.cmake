# The dictionary window TFdict and the element search window TFsearch.
set(dictionary_dir ${CMAKE_CURRENT_LIST_DIR})

chipdex_window_module(dictionary
  SOURCES
    ${dictionary_dir}/dictionary_window.cpp
    ${dictionary_dir}/search_window.cpp
  DEPENDS chipdex_shell_windows
)
