# The debug overlay draws through the renderer's views and primitive
# batches (render); positioned sounds follow gameplay's actors and ball;
# the crowd momentum reads the game mode and the shooters' ratings (league).
target_link_libraries(audio PUBLIC engine platform league gameplay render)
