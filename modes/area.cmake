# The franchise and career resources are the engine's kind; the franchise
# engine reads and rates the roster's records.
target_link_libraries(modes PUBLIC engine league)
