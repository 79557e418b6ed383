# The network library logs through the engine's debug output.
target_link_libraries(net PUBLIC engine)
