# The shell's orchestration is the top layer: its start-up, frame and module
# orders call into every area below it.
target_link_libraries(shell PUBLIC platform engine league gameplay stats render camera audio ui script presentation modes net
                                   online frontend)
# The program's pictures of itself (--shots) are PNG files.
target_link_libraries(shell PRIVATE PNG::PNG)
