target_link_libraries(ui PUBLIC render)
