# The franchise and career resources are the engine's kind.
target_link_libraries(modes PUBLIC engine)
