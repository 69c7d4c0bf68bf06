# The reusable window pieces every other window module builds on: error
# reports, the form tracker and window group, the grid view, the help viewer,
# hints, keyboard rules, menu items, picture boxes, window fitting, zoom
# cursors, the data module TForm2 (never shown: it runs the start-up loads of
# the catalogue lists and holds the named fonts) and the enlarged picture view
# TfmPrw2.
set(shell_dir ${CMAKE_CURRENT_LIST_DIR})

chipdex_window_module(shell
  SOURCES
    ${shell_dir}/data_module.cpp
    ${shell_dir}/enlarged_view.cpp
    ${shell_dir}/error_report.cpp
    ${shell_dir}/form_tracker.cpp
    ${shell_dir}/grid_view.cpp
    ${shell_dir}/grid_view_input.cpp
    ${shell_dir}/help_viewer.cpp
    ${shell_dir}/hint_window.cpp
    ${shell_dir}/key_preview.cpp
    ${shell_dir}/keyboard_rules.cpp
    ${shell_dir}/media_player.cpp
    ${shell_dir}/menu_item.cpp
    ${shell_dir}/module_loader.cpp
    ${shell_dir}/picture_box.cpp
    ${shell_dir}/push_buttons.cpp
    ${shell_dir}/window_control.cpp
    ${shell_dir}/window_fitting.cpp
    ${shell_dir}/zoom_cursors.cpp
  ENGINE layout
)

# The media player is a module of its own beside the program, loaded when a
# video is first played: Qt Multimedia, the sound server and the decoders
# would otherwise be loaded and bound at every start.
add_library(chipdex_media MODULE ${shell_dir}/media_module.cpp)
target_include_directories(chipdex_media PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(chipdex_media PRIVATE chipdex_options Qt6::MultimediaWidgets)
set_target_properties(chipdex_media PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CHIPDEX_OUTPUT_DIR})
target_compile_definitions(chipdex_shell_windows PRIVATE CHIPDEX_MEDIA_MODULE="$<TARGET_FILE_NAME:chipdex_media>")
# Whatever links the windows finds the module built beside it.
add_dependencies(chipdex_shell_windows chipdex_media)

# The help document lies beside the program.
set(help_source ${shell_dir}/help/chipdex-help.html)
set(help_output ${CHIPDEX_OUTPUT_DIR}/chipdex-help.html)
add_custom_command(OUTPUT ${help_output}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${help_source} ${help_output}
  DEPENDS ${help_source}
  COMMENT "Copying the help document beside the program")
add_custom_target(chipdex_help ALL DEPENDS ${help_output})
