# Runs check_layers.cmake over small made-up trees: one whose includes run
# down the order passes; trees with an engine or a window file including up the
# order (a window's header included), or an engine file including a window,
# fail naming the file and include.
# Run with: cmake -DWORK_DIR=<scratch folder> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT WORK_DIR)
  message(FATAL_ERROR "check_layers_test: pass -DWORK_DIR=<scratch folder>")
endif()
set(check ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)

# make_tree(NAME LOW_CPP HIGH_CPP [HIGH_WINDOW_CPP [LOW_WINDOW_CPP]]): modules
# "low" then "high", each with a window.
function(make_tree name low_cpp high_cpp)
  set(window_cpp "#include \"high/high_window.h\"\n")
  if(ARGC GREATER 3)
    set(window_cpp "${ARGV3}")
  endif()
  set(low_window_cpp "#include \"low/low.h\"\n")
  if(ARGC GREATER 4)
    set(low_window_cpp "${ARGV4}")
  endif()
  set(root ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/src/CMakeLists.txt "set(CHIPDEX_MODULES low high)\n")
  file(WRITE ${root}/src/low/low.h "#pragma once\n")
  file(WRITE ${root}/src/low/low.cpp "${low_cpp}")
  file(WRITE ${root}/src/low/low_window.cpp "${low_window_cpp}")
  file(WRITE ${root}/src/low/windows.cmake "chipdex_window_module(low SOURCES low_window.cpp)\n")
  file(WRITE ${root}/src/high/high.h "#pragma once\n")
  file(WRITE ${root}/src/high/high.cpp "${high_cpp}")
  file(WRITE ${root}/src/high/high_window.h "#pragma once\n")
  file(WRITE ${root}/src/high/high_window.cpp "${window_cpp}")
  file(WRITE ${root}/src/high/windows.cmake "chipdex_window_module(high SOURCES high_window.cpp)\n")
endfunction()

# expect(NAME PASSES EXPECTED_TEXT)
function(expect name passes expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/${name} -P ${check}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${out}${err}")
  if(passes AND NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: the check failed on a sound tree:\n${out}${err}")
  endif()
  if(NOT passes AND result EQUAL 0)
    message(FATAL_ERROR "${name}: the check passed a tree it should reject")
  endif()
  string(FIND "${said}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${name}: the output lacks \"${expected}\":\n${out}${err}")
  endif()
endfunction()

make_tree(down "#include \"low/low.h\"\n" "#include \"high/high.h\"\n#include \"low/low.h\"\n"
  "#include \"high/high_window.h\"\n#include \"high/high.h\"\n#include \"low/low.h\"\n")
expect(down TRUE "follows the module order")

make_tree(up "#include \"low/low.h\"\n  #  include \"high/high.h\"\n" "#include \"high/high.h\"\n")
expect(up FALSE "src/low/low.cpp ('low') includes \"high/high.h\" of 'high', which comes later")

make_tree(window "#include \"low/low.h\"\n" "#include \"high/high_window.h\"\n")
expect(window FALSE "src/high/high.cpp (engine of 'high') includes window header \"high/high_window.h\"")

make_tree(low_window "" "" "#include \"high/high_window.h\"\n" "#include \"high/high.h\"\n")
expect(low_window FALSE "src/low/low_window.cpp ('low') includes \"high/high.h\" of 'high'")

make_tree(low_window_up "" "" "#include \"high/high_window.h\"\n" "#include \"high/high_window.h\"\n")
expect(low_window_up FALSE "src/low/low_window.cpp ('low') includes \"high/high_window.h\" of 'high'")

file(REMOVE_RECURSE ${WORK_DIR}/down ${WORK_DIR}/up ${WORK_DIR}/window ${WORK_DIR}/low_window ${WORK_DIR}/low_window_up)
message(STATUS "check_layers passes a sound tree and names each upward include.")
