# The rule databases are resources: their handlers are the engine's kind.
target_link_libraries(script PUBLIC engine)
