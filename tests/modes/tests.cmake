# The franchise tests install the writer's default league.
target_link_libraries(modes_tests PRIVATE tools)
