target_link_libraries(frontend PUBLIC render audio presentation stats)
