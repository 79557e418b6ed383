target_link_libraries(frontend PUBLIC engine league render audio ui presentation stats gameplay)
