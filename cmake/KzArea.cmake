# One static library per area folder, built from every source below it;
# one GoogleTest binary per area from tests/<area>/.

# The layers are given bottom to top; the content writers after WRITERS
# are no layer of the game: they may link any layer, and no layer links
# them. Each area's area.cmake names every area whose headers it includes
# (target_link_libraries; without one it uses none); a link to a later
# layer or to a writer stops the configuration. The include check
# (cmake/KzIncludeCheck.cmake) holds the includes to these names.
function(kz_add_areas)
  cmake_parse_arguments(PARSE_ARGV 0 KZ "" "" "LAYERS;WRITERS")
  set(built "")
  set(uses_text "")
  foreach(area IN LISTS KZ_LAYERS KZ_WRITERS)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
         "${PROJECT_SOURCE_DIR}/${area}/*.cpp" "${PROJECT_SOURCE_DIR}/${area}/*.c")
    # Executables' entries (shell/app, tools/app) are not part of the libraries.
    list(FILTER srcs EXCLUDE REGEX "/(shell|tools)/app/")
    if(NOT srcs)
      continue()
    endif()
    add_library(${area} STATIC ${srcs})
    target_include_directories(${area} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${area} PUBLIC Threads::Threads)
    if(KZ_UNITY)
      set_target_properties(${area} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
    if(EXISTS "${PROJECT_SOURCE_DIR}/${area}/area.cmake")
      include("${PROJECT_SOURCE_DIR}/${area}/area.cmake")
    endif()
    get_target_property(links ${area} LINK_LIBRARIES)
    set(uses "")
    foreach(link IN LISTS links)
      if(NOT link IN_LIST KZ_LAYERS AND NOT link IN_LIST KZ_WRITERS)
        continue()
      endif()
      if(NOT link IN_LIST built)
        message(FATAL_ERROR "${area} links ${link}, which is not below it: links point down the layers")
      endif()
      list(APPEND uses ${link})
    endforeach()
    string(APPEND uses_text "set(KZ_USES_${area} \"${uses}\")\n")
    list(APPEND built ${area})
    if(area IN_LIST KZ_LAYERS)
      set(top ${area})
    endif()
  endforeach()
  file(WRITE "${PROJECT_BINARY_DIR}/kz_area_uses.cmake"
       "set(KZ_LAYERS \"${KZ_LAYERS}\")\nset(KZ_WRITERS \"${KZ_WRITERS}\")\n${uses_text}")
  set(KZ_BUILT_AREAS ${built} PARENT_SCOPE)
  set(KZ_BUILT_AREAS ${built} CACHE INTERNAL "")
  # The program links the top layer; tests, benchmarks and fuzz targets
  # link it and the writers.
  set(writers_built ${built})
  list(REMOVE_ITEM writers_built ${KZ_LAYERS})
  set(KZ_GAME_AREA ${top} CACHE INTERNAL "")
  set(KZ_TOP_AREA ${top} ${writers_built} CACHE INTERNAL "")
endfunction()

function(kz_add_area_tests)
  file(GLOB support CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/support/*.cpp")
  foreach(area IN LISTS ARGN)
    file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${area}/*.cpp")
    if(NOT tsrcs)
      continue()
    endif()
    add_executable(${area}_tests ${tsrcs} ${support})
    # The area and, through it, the areas below; tests/<area>/tests.cmake adds
    # what that binary alone needs (the tools/ writers its fixtures use).
    target_link_libraries(${area}_tests PRIVATE ${area} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${area}_tests PRIVATE "${PROJECT_SOURCE_DIR}")
    if(EXISTS "${PROJECT_SOURCE_DIR}/tests/${area}/tests.cmake")
      include("${PROJECT_SOURCE_DIR}/tests/${area}/tests.cmake")
    endif()
    gtest_discover_tests(${area}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()
