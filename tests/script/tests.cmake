# The league-average fields read the writer's default league.
target_link_libraries(script_tests PRIVATE tools)
