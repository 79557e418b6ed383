# The franchise and career resources are the engine's kind; the franchise
# engine reads and rates the roster's records; the player snapshot walks
# gameplay's standard skeleton.
target_link_libraries(modes PUBLIC engine league gameplay)
