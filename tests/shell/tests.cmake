# Whole-program tests start the built executable.
target_compile_definitions(shell_tests PRIVATE KZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
# Module initialisation's damaged packages are built with the package writer.
target_link_libraries(shell_tests PRIVATE tools)
