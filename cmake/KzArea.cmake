# One static library per area folder, built from every source below it;
# one GoogleTest binary per area from tests/<area>/.

# Unity batches of a target's C++ sources (those not marked
# SKIP_UNITY_BUILD_INCLUSION and without definitions of their own). The batch files include their sources by
# paths relative to the source tree, found through the -I of the tree's
# root, so a compiler cache keyed on the preprocessed text hits across
# clones in other folders (CMake's own batches name absolute paths). A
# batch holds at least half the batch size and at most twice it, and past
# the half it ends after a file whose path hashes to a multiple of half the
# size: adding or removing one file rebuilds its own batch and perhaps the
# next, never shifts every batch after it.
set(KZ_UNITY_BATCH 8 CACHE STRING "Mean number of sources in one unity batch")
# Test batches are larger: every test source parses the test framework's
# headers, which cost more than most tests themselves.
set(KZ_UNITY_TEST_BATCH 16 CACHE STRING "Mean number of sources in one unity batch of a test binary")
function(kz_unity target batch)
  if(NOT KZ_UNITY)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  set(rels "")
  foreach(src IN LISTS srcs)
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_source_file_property(skip "${abs}" SKIP_UNITY_BUILD_INCLUSION)
    # A source with definitions of its own builds apart: in a batch they
    # would reach every other source in it.
    get_source_file_property(defs "${abs}" COMPILE_DEFINITIONS)
    if(skip OR defs OR NOT abs MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${abs}")
    list(APPEND rels "${rel}")
    set_source_files_properties("${abs}" PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
  list(SORT rels)
  math(EXPR most "2 * ${batch}")
  math(EXPR least "(${batch} + 1) / 2")
  set(index 0)
  set(count 0)
  set(text "")
  set(batches "")
  list(LENGTH rels left)
  foreach(rel IN LISTS rels)
    string(APPEND text "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR left "${left} - 1")
    string(MD5 h "${rel}")
    string(SUBSTRING "${h}" 0 6 h)
    math(EXPR cut "0x${h} % ${least}")
    if((cut EQUAL 0 AND count GREATER_EQUAL least) OR count EQUAL most OR left EQUAL 0)
      set(out "${PROJECT_BINARY_DIR}/unity/${target}_${index}.cpp")
      # Written only when it changes, so a new configuration rebuilds nothing.
      file(CONFIGURE OUTPUT "${out}" CONTENT "${text}" @ONLY)
      list(APPEND batches "${out}")
      math(EXPR index "${index} + 1")
      set(count 0)
      set(text "")
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${batches})
endfunction()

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
    # Executables' entries (shell/app, tools/app, tools/net) are not part of the libraries.
    list(FILTER srcs EXCLUDE REGEX "/(shell/app|tools/app|tools/net)/")
    if(NOT srcs)
      continue()
    endif()
    add_library(${area} STATIC ${srcs})
    target_include_directories(${area} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${area} PUBLIC Threads::Threads)
    if(EXISTS "${PROJECT_SOURCE_DIR}/${area}/area.cmake")
      include("${PROJECT_SOURCE_DIR}/${area}/area.cmake")
    endif()
    kz_unity(${area} ${KZ_UNITY_BATCH})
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

# The include check (cmake/KzIncludeCheck.cmake) over the area libraries'
# sources as they stand: its faults stop the configuration.
function(kz_check_includes)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DKZ_SOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DKZ_AREA_USES=${PROJECT_BINARY_DIR}/kz_area_uses.cmake
            -P ${PROJECT_SOURCE_DIR}/cmake/KzIncludeCheck.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The include check failed:\n${output}")
  endif()
  string(REGEX REPLACE "^-- |\n$" "" output "${output}")
  message(STATUS "${output}")
  file(GLOB layer_lists "${PROJECT_SOURCE_DIR}/*/layers.txt")
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${layer_lists} "${PROJECT_SOURCE_DIR}/cmake/KzIncludeCheck.cmake")
endfunction()

function(kz_add_area_tests)
  # The shared fixtures are built once and linked into every test binary.
  file(GLOB support CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/support/*.cpp")
  # The test server's own process (tests/net/tests.cmake builds it).
  list(FILTER support EXCLUDE REGEX "/net_test_server\\.cpp$")
  add_library(kz_test_support OBJECT ${support})
  target_include_directories(kz_test_support PRIVATE "${PROJECT_SOURCE_DIR}")
  # With KZ_TEST_PCH the test framework's headers are parsed once, into a
  # precompiled header that every test binary uses. The compiler takes it
  # only where the macros match, so every test source gets the flags of the
  # window library's headers, which the areas on top of the platform carry
  # anyway. It is off by default: the header is over 100 MB and holds the
  # build folder's path, so the compiler cache hashes it for every test
  # batch and misses all of them in a clone in another folder.
  add_library(kz_test_flags INTERFACE)
  if(TARGET PkgConfig::SDL2)
    target_compile_options(kz_test_flags INTERFACE $<TARGET_PROPERTY:PkgConfig::SDL2,INTERFACE_COMPILE_OPTIONS>)
    target_include_directories(kz_test_flags SYSTEM INTERFACE
                               $<TARGET_PROPERTY:PkgConfig::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
  endif()
  if(KZ_TEST_PCH)
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/unity/kz_test_pch.cpp" CONTENT "\n")
    add_library(kz_test_pch OBJECT "${PROJECT_BINARY_DIR}/unity/kz_test_pch.cpp")
    target_link_libraries(kz_test_pch PRIVATE kz_test_flags Threads::Threads GTest::gtest GTest::gmock)
    target_include_directories(kz_test_pch PRIVATE "${PROJECT_SOURCE_DIR}")
    target_precompile_headers(kz_test_pch PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
  endif()
  foreach(area IN LISTS ARGN)
    file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${area}/*.cpp")
    if(NOT tsrcs)
      continue()
    endif()
    add_executable(${area}_tests ${tsrcs} $<TARGET_OBJECTS:kz_test_support>)
    # The area and, through it, the areas below; tests/<area>/tests.cmake adds
    # what that binary alone needs (the tools/ writers its fixtures use).
    target_link_libraries(${area}_tests PRIVATE ${area} kz_test_flags GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${area}_tests PRIVATE "${PROJECT_SOURCE_DIR}")
    if(KZ_TEST_PCH)
      target_precompile_headers(${area}_tests REUSE_FROM kz_test_pch)
    endif()
    # Test fixtures in unnamed namespaces inside each file's namespace: in a
    # unity batch GCC would warn on every TEST_F built on them. GoogleTest's
    # EXPECT macros open an if-else of their own, so GCC takes the plain
    # `if (c) EXPECT_...;` for a dangling else.
    target_compile_options(${area}_tests PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage -Wno-dangling-else>)
    # tests.cmake may name the tests that need a process of their own.
    set(KZ_OWN_PROCESS_TESTS "")
    set(KZ_LONG_TESTS "")
    if(EXISTS "${PROJECT_SOURCE_DIR}/tests/${area}/tests.cmake")
      include("${PROJECT_SOURCE_DIR}/tests/${area}/tests.cmake")
    endif()
    kz_unity(${area}_tests ${KZ_UNITY_TEST_BATCH})
    kz_add_test_shards(${area}_tests "${tsrcs}" "${KZ_OWN_PROCESS_TESTS}")
  endforeach()
endfunction()

# A test binary runs as a few processes, not one per test: a sanitizer
# process takes half a second to start, most tests a millisecond to run.
# The binary's tests are split by GoogleTest's own sharding into entries
# "<binary>:<k>/<n>" of about KZ_TESTS_PER_SHARD tests each (counted in the
# sources here; the split itself is GoogleTest's, so every test runs
# whatever the count). A test named in own_process (exact names) runs alone
# as "<binary>:<Suite.Name>" and is left out of the shards.
set(KZ_TESTS_PER_SHARD 60 CACHE STRING "Tests in one test process, roughly")
function(kz_add_test_shards target sources own_process)
  set(count 0)
  foreach(src IN LISTS sources)
    file(STRINGS "${src}" macros REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
    list(LENGTH macros n)
    math(EXPR count "${count} + ${n}")
  endforeach()
  list(LENGTH own_process alone)
  math(EXPR count "${count} - ${alone}")
  math(EXPR shards "(${count} + ${KZ_TESTS_PER_SHARD} - 1) / ${KZ_TESTS_PER_SHARD}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR per "(${count} + ${shards} - 1) / ${shards}")
  # A name given alone that matches no test fails rather than passing empty.
  set(none_ran "\\[  PASSED  \\] 0 tests")
  foreach(name IN LISTS own_process)
    add_test(NAME "${target}:${name}" COMMAND ${target} "--gtest_filter=${name}")
    set_tests_properties("${target}:${name}" PROPERTIES TIMEOUT 900 FAIL_REGULAR_EXPRESSION "${none_ran}"
                         COST 10)
  endforeach()
  # Own-process tests named in KZ_LONG_TESTS (minutes, not seconds) start
  # before everything else, so the suite's time is not theirs added at the
  # end, and have six times the time of the others on a busy machine (a
  # whole game waits for its broadcast's breaks).
  foreach(name IN LISTS KZ_LONG_TESTS)
    set_tests_properties("${target}:${name}" PROPERTIES COST 100000 TIMEOUT 1800)
  endforeach()
  set(filter "")
  if(own_process)
    string(REPLACE ";" ":" filter "${own_process}")
    set(filter "--gtest_filter=-${filter}")
  endif()
  math(EXPR last "${shards} - 1")
  foreach(k RANGE ${last})
    math(EXPR shown "${k} + 1")
    set(name "${target}:${shown}/${shards}")
    add_test(NAME "${name}" COMMAND ${target} ${filter})
    # The bigger entries start first.
    set_tests_properties("${name}" PROPERTIES TIMEOUT 900 COST ${per}
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${k}")
  endforeach()
endfunction()
