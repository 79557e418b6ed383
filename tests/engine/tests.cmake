# The package, stream and block tests build their fixtures with the
# project's own writers.
target_link_libraries(engine_tests PRIVATE tools)
