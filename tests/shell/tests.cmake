# Whole-program tests start the built executable. The folder is set on the one
# source that needs it: that source builds apart from the unity batches, so
# the others stay the same text in every clone and hit the compiler cache.
set_source_files_properties("${PROJECT_SOURCE_DIR}/tests/shell/program_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/module_init_run_test.cpp"
                            PROPERTIES COMPILE_DEFINITIONS "KZ_BINARY_DIR=\"${PROJECT_BINARY_DIR}\"")
# The boot-up, loader and module-initialisation tests build their packages
# with the project's writers.
target_link_libraries(shell_tests PRIVATE tools)
