# The season-value tests install the writer's default league; the context
# tests ask the presentation about their subjects.
target_link_libraries(stats_tests PRIVATE tools presentation)
