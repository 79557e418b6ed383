# The shell runs every subsystem: its start-up and frame orders call into
# the areas above it, so it links them back (static libraries may form a
# cycle). Areas that have no sources yet are left out.
foreach(kz_later_area league gameplay stats render camera audio ui script presentation modes frontend net online)
  target_link_libraries(shell PUBLIC "$<TARGET_NAME_IF_EXISTS:${kz_later_area}>")
endforeach()
# The display module opens the window: keep it out of its area's unity
# batches so that only programs that use it pull in the window code.
set_source_files_properties("${PROJECT_SOURCE_DIR}/render/display/display.cpp"
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
