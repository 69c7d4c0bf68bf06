# The update's windows: the settings window TfmSettings, TfmUpdate with its
# file dialog, the readme window TfmReadme and the directory chooser TfmGetDir.
set(update_dir ${CMAKE_CURRENT_LIST_DIR})

chipdex_window_module(update
  SOURCES
    ${update_dir}/directory_window.cpp
    ${update_dir}/readme_window.cpp
    ${update_dir}/settings_window.cpp
    ${update_dir}/update_window.cpp
  DEPENDS chipdex_shell_windows
)
