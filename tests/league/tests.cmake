# The roster tests build their leagues and packages with the project's writers.
target_link_libraries(league_tests PRIVATE tools)
# The writer program itself runs twice in one test.
add_dependencies(league_tests kzroster)
target_compile_definitions(league_tests PRIVATE KZ_KZROSTER="$<TARGET_FILE:kzroster>")
