# The include check, run as a test:
#   cmake -DKZ_SOURCE_DIR=<source> -DKZ_AREA_USES=<build>/kz_area_uses.cmake -P KzIncludeCheck.cmake
#
# It fails on
# - an include of an area that the including area's area.cmake does not
#   link: a later layer (the include climbs), a content writer, or a lower
#   area left unnamed; and on a link there whose headers the area never
#   includes;
# - an SDL or operating-system header outside platform/;
# - where <area>/layers.txt lists the area's topic folders bottom to top
#   (one layer a line, peers on one line, '#' starts a comment), an include
#   of a later topic of the same area, and a topic folder it does not list.
#   Files directly in such an area's folder stand above all its topics.
#   A line
#     allow <area>/<topic> -> <header>
#     allow <area>/<topic>/.../<file> -> <header>
#   lets every file of that topic, or that one file, include the named
#   header of a later topic. Each allow line needs its reason: a comment at
#   its end, or the last comment line above it, which then serves the group
#   of allow lines below it. An allow line that names no upward include of
#   today (the include is gone, or no longer climbs) fails too, so the list
#   only shrinks; scripts/upward_includes.py prints today's list.
# Only the area libraries are checked; tests, benchmarks and fuzz targets
# use what they like.
cmake_minimum_required(VERSION 3.25)

include("${KZ_AREA_USES}")
set(areas ${KZ_LAYERS} ${KZ_WRITERS})

# SDL, POSIX, Linux and windowing headers (the C and C++ standard headers,
# compiler intrinsics and the libraries we link are allowed).
set(os_headers
    "SDL[^/]*\\.h" "SDL2/.*" "sys/.*" "linux/.*" "asm/.*" "netinet/.*" "arpa/.*" "X11/.*" "GL/.*"
    unistd fcntl dirent pthread dlfcn signal poll termios sched semaphore spawn pwd grp netdb ifaddrs
    execinfo ucontext syslog libgen ftw fnmatch glob wordexp mntent aio mqueue utime windows)
list(TRANSFORM os_headers APPEND "\\.h" REGEX "^[a-z]+$")
list(JOIN os_headers "|" os_header_regex)
set(os_header_regex "^(${os_header_regex})$")
# <net/...> is the system's; "net/..." is our network area.
set(os_angle_regex "^net/")

set(faults "")
set(checked 0)

foreach(area IN LISTS areas)
  set(root "${KZ_SOURCE_DIR}/${area}")
  if(NOT IS_DIRECTORY "${root}")
    continue()
  endif()
  list(FIND KZ_LAYERS ${area} area_layer)
  set(unused ${KZ_USES_${area}})

  # The area's own topic layers, if it has them.
  set(topics "")
  set(allows "")
  if(EXISTS "${root}/layers.txt")
    # Read whole, so that a ';' in a reason does not split its line.
    file(READ "${root}/layers.txt" layer_text)
    string(REPLACE ";" "," layer_text "${layer_text}")
    string(REPLACE "\n" ";" layer_lines "${layer_text}")
    set(level 0)
    set(reason "")
    foreach(line IN LISTS layer_lines)
      if(line MATCHES "^[ \t]*#(.*)")
        string(STRIP "${CMAKE_MATCH_1}" reason)
        continue()
      endif()
      set(own_reason "")
      if(line MATCHES "#(.*)")
        string(STRIP "${CMAKE_MATCH_1}" own_reason)
      endif()
      string(REGEX REPLACE "#.*" "" line "${line}")
      string(STRIP "${line}" line)
      if(line STREQUAL "")
        continue()
      endif()
      if(line MATCHES "^allow[ \t]")
        if(NOT line MATCHES "^allow[ \t]+([^ \t]+)[ \t]+->[ \t]+([^ \t]+)$")
          list(APPEND faults "${area}/layers.txt: \"${line}\" is not \"allow <folder or file> -> <header>\"")
        elseif(own_reason STREQUAL "" AND reason STREQUAL "")
          list(APPEND faults "${area}/layers.txt: \"${line}\" gives no reason")
        else()
          set(allow_key "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
          if(DEFINED allow_used_${allow_key})
            list(APPEND faults "${area}/layers.txt: \"${line}\" is listed twice")
          else()
            set(allow_used_${allow_key} 0)
            list(APPEND allows "${allow_key}")
          endif()
        endif()
        continue()
      endif()
      set(reason "")
      string(REGEX REPLACE "[ \t]+" ";" peers "${line}")
      foreach(topic IN LISTS peers)
        if(DEFINED topic_level_${area}_${topic})
          list(APPEND faults "${area}/layers.txt: ${topic} is listed twice")
        endif()
        set(topic_level_${area}_${topic} ${level})
        list(APPEND topics ${topic})
      endforeach()
      math(EXPR level "${level} + 1")
    endforeach()
    set(top_level ${level})
  endif()

  file(GLOB_RECURSE files "${root}/*.h" "${root}/*.hpp" "${root}/*.inl" "${root}/*.cpp" "${root}/*.c")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative "${KZ_SOURCE_DIR}" "${file}")
    math(EXPR checked "${checked} + 1")

    # The file's topic: the first folder below the area ("" directly in it).
    set(file_topic "")
    if(relative MATCHES "^[^/]+/([^/]+)/")
      set(file_topic "${CMAKE_MATCH_1}")
    endif()
    if(topics AND NOT file_topic STREQUAL "" AND NOT file_topic IN_LIST topics)
      list(APPEND faults "${relative}: the topic ${file_topic} is not in ${area}/layers.txt")
      set(file_topic "")
    endif()

    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(delimiter "${CMAKE_MATCH_1}")
      set(header "${CMAKE_MATCH_2}")

      if(NOT area STREQUAL "platform")
        if(header MATCHES "${os_header_regex}" OR (delimiter STREQUAL "<" AND header MATCHES "${os_angle_regex}"))
          list(APPEND faults "${relative}: includes <${header}>: only platform/ includes SDL or system headers")
          continue()
        endif()
      endif()
      if(NOT delimiter STREQUAL "\"" OR NOT header MATCHES "^([^/]+)/")
        continue()
      endif()
      set(used "${CMAKE_MATCH_1}")
      if(NOT used IN_LIST areas)
        continue()
      endif()

      if(NOT used STREQUAL area)
        list(REMOVE_ITEM unused ${used})
        if(NOT used IN_LIST KZ_USES_${area})
          list(FIND KZ_LAYERS ${used} used_layer)
          if(area_layer GREATER_EQUAL 0 AND (used_layer GREATER area_layer OR used_layer LESS 0))
            list(APPEND faults
                 "${relative}: includes \"${header}\": ${used} is not below ${area}, the include climbs")
          else()
            list(APPEND faults
                 "${relative}: includes \"${header}\": ${area} does not link ${used} (name it in ${area}/area.cmake)")
          endif()
        endif()
        continue()
      endif()

      if(NOT topics OR file_topic STREQUAL "")
        continue()
      endif()
      set(used_topic "")
      if(header MATCHES "^[^/]+/([^/]+)/")
        set(used_topic "${CMAKE_MATCH_1}")
      endif()
      if(used_topic STREQUAL "")
        set(used_level ${top_level})
        set(used_topic "${area}/")
      elseif(DEFINED topic_level_${area}_${used_topic})
        set(used_level ${topic_level_${area}_${used_topic}})
      else()
        continue()  # reported with the files of that topic
      endif()
      if(used_level GREATER topic_level_${area}_${file_topic})
        if(DEFINED allow_used_${relative}|${header})
          set(allow_used_${relative}|${header} 1)
        elseif(DEFINED allow_used_${area}/${file_topic}|${header})
          set(allow_used_${area}/${file_topic}|${header} 1)
        else()
          list(APPEND faults
               "${relative}: includes \"${header}\": ${used_topic} is above ${file_topic} in ${area}/layers.txt, and no allow line names it")
        endif()
      endif()
    endforeach()
  endforeach()
  foreach(allow_key IN LISTS allows)
    if(NOT allow_used_${allow_key})
      string(REPLACE "|" " -> " allow_line "${allow_key}")
      list(APPEND faults "${area}/layers.txt: allow ${allow_line} names no upward include: remove the line")
    endif()
    unset(allow_used_${allow_key})
  endforeach()
  foreach(used IN LISTS unused)
    list(APPEND faults "${area}/area.cmake: links ${used}, whose headers ${area} never includes")
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} include(s) break the layers:\n  ${text}")
endif()
message(STATUS "${checked} files of the area libraries keep to their layers")
