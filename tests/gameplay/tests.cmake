# The match fixture's teams come from the roster writer.
target_link_libraries(gameplay_tests PRIVATE tools)
