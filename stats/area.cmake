# The statistics read the roster's stored statistics and the match's box-score blocks;
# the formulas take the engine's powers and the leader tables its timer.
target_link_libraries(stats PUBLIC league gameplay engine)
