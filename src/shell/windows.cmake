# The shell's windows. chipdex_shell_windows: the shared window utilities, the
# program's objects, the help viewer, the about, splash and intro windows; every
# other window module builds on it. chipdex_category_windows: the category
# window TF1, the main window, which opens the element window.
set(shell_dir ${CMAKE_CURRENT_LIST_DIR})

chipdex_window_module(shell
  SOURCES
    ${shell_dir}/about_window.cpp
    ${shell_dir}/error_report.cpp
    ${shell_dir}/form_tracker.cpp
    ${shell_dir}/grid_view.cpp
    ${shell_dir}/help_viewer.cpp
    ${shell_dir}/hint_window.cpp
    ${shell_dir}/intro_window.cpp
    ${shell_dir}/key_preview.cpp
    ${shell_dir}/keyboard_rules.cpp
    ${shell_dir}/menu_item.cpp
    ${shell_dir}/picture_box.cpp
    ${shell_dir}/program.cpp
    ${shell_dir}/splash_window.cpp
    ${shell_dir}/window_control.cpp
    ${shell_dir}/window_fitting.cpp
    ${shell_dir}/zoom_cursors.cpp
)

chipdex_window_module(category
  SOURCES ${shell_dir}/category_window.cpp
  DEPENDS chipdex_shell_windows chipdex_element_windows chipdex_dictionary_windows chipdex_suppliers_windows chipdex_update_windows
    chipdex_functions_windows
)

# The help document lies beside the program.
set(help_source ${shell_dir}/help/chipdex-help.html)
set(help_output ${CHIPDEX_OUTPUT_DIR}/chipdex-help.html)
add_custom_command(OUTPUT ${help_output}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${help_source} ${help_output}
  DEPENDS ${help_source}
  COMMENT "Copying the help document beside the program")
add_custom_target(chipdex_help ALL DEPENDS ${help_output})
