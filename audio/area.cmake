# The debug overlay draws through the renderer's views and primitive
# batches (render); positioned sounds follow gameplay's actors and ball;
# commentary asks the play type (league) and the take selectors speak
# players' and teams' stats (stats).
target_link_libraries(audio PUBLIC engine platform league gameplay stats render)
