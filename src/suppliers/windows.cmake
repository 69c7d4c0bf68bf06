# The suppliers' windows: the price list TFPrice, the short information TForm5,
# the question TForm6, the firm information TfmSivera, the distributor's
# catalogue TFvordis and the firm video of the buy page. The price list and the
# catalogue search their grids with the dictionary's search window.
set(suppliers_dir ${CMAKE_CURRENT_LIST_DIR})

chipdex_window_module(suppliers
  SOURCES
    ${suppliers_dir}/distributor_window.cpp
    ${suppliers_dir}/firm_info_window.cpp
    ${suppliers_dir}/firm_video.cpp
    ${suppliers_dir}/maximized_form.cpp
    ${suppliers_dir}/price_window.cpp
    ${suppliers_dir}/question_window.cpp
    ${suppliers_dir}/short_info_window.cpp
  DEPENDS chipdex_shell_windows chipdex_dictionary_windows
)
