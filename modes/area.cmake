# The franchise engine reads and rates the roster's records.
target_link_libraries(modes PUBLIC league)
