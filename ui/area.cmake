target_link_libraries(ui PUBLIC engine league render stats)
