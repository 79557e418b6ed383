# Runs cmake/KzIncludeCheck.cmake over small made-up trees and checks its
# verdict on each:
#   cmake -DKZ_SOURCE_DIR=<source> -DKZ_WORK_DIR=<scratch> -P include_check_cases.cmake
# The trees have two areas, "low" below "game"; "game" orders its topic
# folders "floor" below "roof" in game/layers.txt.
cmake_minimum_required(VERSION 3.25)

set(failures "")

# case name, the files of the tree ("path=text" items, "\n" for new lines),
# and the regular expression its output must match (or "OK" to pass).
function(check_case name expect)
  set(root "${KZ_WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/uses.cmake"
       "set(KZ_LAYERS \"low;game\")\nset(KZ_WRITERS \"\")\nset(KZ_USES_low \"\")\nset(KZ_USES_game \"low\")\n")
  file(WRITE "${root}/low/base.h" "#pragma once\n")
  file(WRITE "${root}/game/floor/uses_low.cpp" "#include \"low/base.h\"\n")
  file(WRITE "${root}/game/roof/roof.h" "#pragma once\n#include \"game/floor/floor_types.h\"\n")
  file(WRITE "${root}/game/floor/floor_types.h" "#pragma once\n")
  foreach(item IN LISTS ARGN)
    string(FIND "${item}" "=" eq)
    string(SUBSTRING "${item}" 0 ${eq} path)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${item}" ${start} -1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE "${root}/${path}" "${text}")
  endforeach()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DKZ_SOURCE_DIR=${root} -DKZ_AREA_USES=${root}/uses.cmake
            -P ${KZ_SOURCE_DIR}/cmake/KzIncludeCheck.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expect STREQUAL "OK")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: refused a tree that keeps its layers:\n${output}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: passed, expected \"${expect}\"")
  elseif(NOT output MATCHES "${expect}")
    list(APPEND failures "${name}: failed without \"${expect}\":\n${output}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(order "game/layers.txt=floor\\nroof\\n")

check_case(downward_includes_pass OK "${order}")
check_case(unlisted_upward_include_fails
  "game/floor/floor.cpp: includes \"game/roof/roof.h\": roof is above floor in game/layers.txt, and no allow line names it"
  "${order}" "game/floor/floor.cpp=#include \"game/roof/roof.h\"\\n")
check_case(allowed_upward_include_passes OK
  "game/layers.txt=floor\\nroof\\n# floor calls up into the roof\\nallow game/floor -> game/roof/roof.h\\n"
  "game/floor/floor.cpp=#include \"game/roof/roof.h\"\\n")
check_case(allow_line_for_one_file_covers_only_that_file
  "game/floor/other.cpp: includes \"game/roof/roof.h\""
  "game/layers.txt=floor\\nroof\\nallow game/floor/floor.cpp -> game/roof/roof.h  # floor.cpp calls up\\n"
  "game/floor/floor.cpp=#include \"game/roof/roof.h\"\\n"
  "game/floor/other.cpp=#include \"game/roof/roof.h\"\\n")
check_case(allow_line_without_reason_fails "gives no reason"
  "game/layers.txt=floor\\nroof\\nallow game/floor -> game/roof/roof.h\\n"
  "game/floor/floor.cpp=#include \"game/roof/roof.h\"\\n")
check_case(stale_allow_line_fails "names no upward include: remove the line"
  "game/layers.txt=floor\\nroof\\nallow game/floor -> game/roof/roof.h  # no longer included\\n")
check_case(unlisted_topic_folder_fails "the topic attic is not in game/layers.txt"
  "${order}" "game/attic/old.cpp=#include \"low/base.h\"\\n")
check_case(include_of_a_higher_area_fails "game is not below low, the include climbs"
  "${order}" "low/base.cpp=#include \"game/floor/floor_types.h\"\\n")

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "every include-check case gave its verdict")
