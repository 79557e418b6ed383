# The rule databases are resources: their handlers are the engine's kind. The
# statistics accessors read stats and carry its records in script values;
# the value setters read dates and games of the league and the offence's
# attack direction of the match rules. A random wait and the display cues
# draw the camera's bell; the arena customisers bind textures to scene nodes.
target_link_libraries(script PUBLIC engine league gameplay stats render camera)
