# The collision tests write their shape sets and packages, and the match
# fixture its teams, with the project's writers.
target_link_libraries(gameplay_tests PRIVATE tools)
