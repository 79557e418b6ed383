# The statistics read the roster's stored statistics and the match's box-score
# blocks; the formulas take the engine's powers, the leader tables its timer,
# and the texts go through its localisation.
target_link_libraries(stats PUBLIC league gameplay engine)
