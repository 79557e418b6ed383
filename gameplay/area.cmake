# Gameplay's resource handlers are the engine's kind.
target_link_libraries(gameplay PUBLIC engine)
