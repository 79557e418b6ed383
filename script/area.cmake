# The rule databases are resources: their handlers are the engine's kind. The
# statistics accessors read stats and carry its records in script values;
# the value setters read dates and games of the league and the offence's
# attack direction of the match rules. A random wait and the display cues
# draw the camera's bell; the arena customisers bind textures to scene nodes;
# the commentary's noted subjects are a flag table of the rules.
target_link_libraries(script PUBLIC engine league gameplay stats render camera audio)
# The group-weighted team ratings are double precision in a fixed order.
set_source_files_properties("${PROJECT_SOURCE_DIR}/script/bind/rating_views.cpp"
                            PROPERTIES COMPILE_OPTIONS "-ffp-contract=off")
