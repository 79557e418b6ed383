# The statistics read the roster's stored statistics and the match's box-score
# blocks; their texts go through the engine's localisation.
target_link_libraries(stats PUBLIC engine league gameplay)
