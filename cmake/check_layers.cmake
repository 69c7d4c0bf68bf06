# Checks that every #include in src/ runs down the module order, never up.
# Run with: cmake -DSOURCE_DIR=<project root> -P check_layers.cmake
#
# The order is CHIPDEX_MODULES in src/CMakeLists.txt, lowest first, then
# src/app last. A folder is a module. A file is a window file when its .cpp is
# named in the folder's windows.cmake (app's files all are); every other file
# belongs to the folder's engine module. The rules:
#   - an engine file includes only engine headers of its own or a lower module;
#   - a window file includes only headers (engine or window) of its own or a
#     lower module: a window talks to a window of a later module only through
#     signals the program connects in src/app.
cmake_minimum_required(VERSION 3.20)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: pass -DSOURCE_DIR=<project root>")
endif()
set(src ${SOURCE_DIR}/src)

file(READ ${src}/CMakeLists.txt top)
if(NOT top MATCHES "set\\(CHIPDEX_MODULES([^)]*)\\)")
  message(FATAL_ERROR "check_layers: no set(CHIPDEX_MODULES ...) in ${src}/CMakeLists.txt")
endif()
string(STRIP "${CMAKE_MATCH_1}" order)
string(REGEX REPLACE "[ \t\r\n]+" ";" order "${order}")
list(APPEND order app)

# Window stems of each module: the .cpp files its windows.cmake names.
foreach(module IN LISTS order)
  set(windows_${module} "")
  if(module STREQUAL "app")
    file(GLOB app_files RELATIVE ${src}/app ${src}/app/*.cpp ${src}/app/*.h)
    foreach(name IN LISTS app_files)
      get_filename_component(stem ${name} NAME_WE)
      list(APPEND windows_app ${stem})
    endforeach()
  elseif(EXISTS ${src}/${module}/windows.cmake)
    file(READ ${src}/${module}/windows.cmake text)
    string(REGEX MATCHALL "[A-Za-z0-9_]+\\.cpp" names "${text}")
    foreach(name IN LISTS names)
      get_filename_component(stem ${name} NAME_WE)
      list(APPEND windows_${module} ${stem})
    endforeach()
  endif()
endforeach()

set(failures "")
foreach(module IN LISTS order)
  list(FIND order ${module} own_rank)
  file(GLOB files RELATIVE ${src} ${src}/${module}/*.h ${src}/${module}/*.cpp)
  foreach(file IN LISTS files)
    get_filename_component(stem ${file} NAME_WE)
    if(stem IN_LIST windows_${module})
      set(file_kind "window")
    else()
      set(file_kind "engine")
    endif()
    file(STRINGS ${src}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      if(NOT header MATCHES "^([A-Za-z0-9_]+)/([A-Za-z0-9_]+)\\.h$")
        continue()
      endif()
      set(target_module ${CMAKE_MATCH_1})
      set(target_stem ${CMAKE_MATCH_2})
      list(FIND order ${target_module} target_rank)
      if(target_rank LESS 0)
        continue()
      endif()
      if(target_stem IN_LIST windows_${target_module} AND file_kind STREQUAL "engine")
        list(APPEND failures
          "src/${file} (engine of '${module}') includes window header \"${header}\" (an engine file must not include a window)")
      elseif(target_rank GREATER own_rank)
        list(APPEND failures
          "src/${file} ('${module}') includes \"${header}\" of '${target_module}', which comes later in the module order")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  string(REPLACE ";" " -> " shown_order "${order}")
  list(LENGTH failures count)
  list(JOIN failures "\n  " listed)
  message(FATAL_ERROR
    "${count} #include(s) run up the module order (${shown_order}):\n  ${listed}\n"
    "Move the included code down to a module below the includer, or reorder "
    "CHIPDEX_MODULES in src/CMakeLists.txt when that makes no cycle.")
endif()
message(STATUS "Every #include in src/ follows the module order.")
