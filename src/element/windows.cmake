# The element window TForm1: its table, picture, notes, search and buy pages,
# tab strip and page set. It opens the parametric selection, the dictionary,
# the price list and the distributor's catalogue.
chipdex_window_module(element
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/element_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/buy_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search_page.cpp
  DEPENDS chipdex_shell_windows chipdex_print_windows
    chipdex_selection_windows chipdex_dictionary_windows chipdex_suppliers_windows chipdex_functions_windows
)
