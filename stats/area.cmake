# The least statistics read the roster's stored season statistics.
target_link_libraries(stats PUBLIC league)
