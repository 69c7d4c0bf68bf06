# Compiler settings shared by every target of the project.
add_library(chipdex_options INTERFACE)
target_compile_options(chipdex_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
# The test build turns every warning into an error, so none creeps in unseen.
if(CHIPDEX_WERROR)
  target_compile_options(chipdex_options INTERFACE -Werror)
endif()
target_compile_definitions(chipdex_options INTERFACE
  QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

if(CHIPDEX_SANITIZE)
  target_compile_options(chipdex_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(chipdex_options INTERFACE -fsanitize=address,undefined)
endif()

if(CHIPDEX_FUZZ)
  target_compile_options(chipdex_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(chipdex_options INTERFACE -fsanitize=address,undefined)
endif()

# chipdex_engine_module(NAME SOURCES... [DEPENDS modules...])
# An engine module is a static library that links QtCore and QtGui only.
function(chipdex_engine_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(chipdex_${name} STATIC ${ARG_SOURCES})
  target_include_directories(chipdex_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(chipdex_${name} PUBLIC chipdex_options Qt6::Core Qt6::Gui)
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(chipdex_${name} PUBLIC chipdex_${dep})
  endforeach()
endfunction()

# chipdex_window_module(NAME SOURCES... [DEPENDS window-libraries...]
#                       [ENGINE modules...])
# The windows of one subsystem: Qt Widgets over the folder's own engine module
# (when it has one) and the engine modules named in ENGINE, and the window
# libraries of lower modules they use (with their engines). Nothing else of
# the engine is linked.
function(chipdex_window_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;ENGINE" ${ARGN})
  add_library(chipdex_${name}_windows STATIC ${ARG_SOURCES})
  set_target_properties(chipdex_${name}_windows PROPERTIES AUTOMOC ON)
  target_include_directories(chipdex_${name}_windows PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(chipdex_${name}_windows PUBLIC chipdex_options Qt6::Widgets)
  if(TARGET chipdex_${name})
    target_link_libraries(chipdex_${name}_windows PUBLIC chipdex_${name})
  endif()
  foreach(module IN LISTS ARG_ENGINE)
    target_link_libraries(chipdex_${name}_windows PUBLIC chipdex_${module})
  endforeach()
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(chipdex_${name}_windows PUBLIC ${dep})
  endforeach()
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt: tools,
# tests, benchmarks and fuzz targets keep one folder per tool or module.
function(chipdex_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS children)
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
