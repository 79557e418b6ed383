# The debug overlay draws through the renderer's views and primitive
# batches (render); positioned sounds follow gameplay's actors and ball.
target_link_libraries(audio PUBLIC engine platform gameplay render)
