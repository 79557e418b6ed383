target_link_libraries(frontend PUBLIC engine render audio ui presentation stats gameplay)
