# Gameplay's resource handlers are the engine's kind; the animation module
# reads the game difficulty from the league's settings.
target_link_libraries(gameplay PUBLIC engine league)
