# One static library per area folder, built from every source below it;
# one GoogleTest binary per area from tests/<area>/.

function(kz_add_areas)
  set(prev "")
  foreach(area IN LISTS ARGN)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
         "${PROJECT_SOURCE_DIR}/${area}/*.cpp" "${PROJECT_SOURCE_DIR}/${area}/*.c")
    # The executable's entry lives in shell/app and is not part of the library.
    list(FILTER srcs EXCLUDE REGEX "/shell/app/")
    if(NOT srcs)
      continue()
    endif()
    add_library(${area} STATIC ${srcs})
    target_include_directories(${area} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${area} PUBLIC ${prev} Threads::Threads)
    if(KZ_UNITY)
      set_target_properties(${area} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
    if(EXISTS "${PROJECT_SOURCE_DIR}/${area}/area.cmake")
      include("${PROJECT_SOURCE_DIR}/${area}/area.cmake")
    endif()
    set(prev ${area})
    list(APPEND built ${area})
  endforeach()
  set(KZ_BUILT_AREAS ${built} PARENT_SCOPE)
  set(KZ_BUILT_AREAS ${built} CACHE INTERNAL "")
  set(KZ_TOP_AREA ${prev} CACHE INTERNAL "")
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
