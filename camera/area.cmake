# Views, effect slots and screen transitions (render); vectors, angles,
# springs and the game's random generator (engine); the play type (league);
# the offence's attack direction (gameplay).
target_link_libraries(camera PUBLIC render engine league gameplay)
