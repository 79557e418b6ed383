# Whole-program tests start the built executable.
target_compile_definitions(shell_tests PRIVATE KZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
# The boot-up, loader and module-initialisation tests build their packages
# with the project's writers.
target_link_libraries(shell_tests PRIVATE tools)
