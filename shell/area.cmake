# The shell's orchestration is the top layer: its start-up, frame and module
# orders call into every area below it.
target_link_libraries(shell PUBLIC platform engine league gameplay render camera audio ui presentation modes
                                   online frontend)
# Whole-program tests start the built executable.
target_compile_definitions(shell PUBLIC KZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
