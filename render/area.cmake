# The player models read a player row's height (league); the rig kernels and
# expressions share gameplay's small vector and rounding routines.
target_link_libraries(render PUBLIC engine platform league gameplay)
# The display module opens the window: keep it out of the unity batches so
# that only programs that use it pull in the window code.
set_source_files_properties("${PROJECT_SOURCE_DIR}/render/display/display.cpp"
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
