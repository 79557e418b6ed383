# The roster tests build their leagues and packages with the project's writers.
target_link_libraries(league_tests PRIVATE tools)
