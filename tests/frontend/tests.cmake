# The title test binds a localisation table built by the project's writer.
target_link_libraries(frontend_tests PRIVATE tools)
