# The rule databases are resources: their handlers are the engine's kind. The
# statistics accessors read stats and carry its records in script values.
target_link_libraries(script PUBLIC engine stats)
