# Gameplay's resource handlers are the engine's kind; animation reads the
# match settings.
target_link_libraries(gameplay PUBLIC engine league)
