# The shared resource cache keeps its data heap on the engine's heaps.
target_link_libraries(league PUBLIC engine)
