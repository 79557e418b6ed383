# The statistics read the roster's stored statistics and the match's box-score blocks.
target_link_libraries(stats PUBLIC league gameplay)
