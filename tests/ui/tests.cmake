# The text tests bind their own localisation tables, made by the writers.
target_link_libraries(ui_tests PRIVATE tools)
