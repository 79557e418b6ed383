# The season-value tests install the writer's default league.
target_link_libraries(stats_tests PRIVATE tools)
