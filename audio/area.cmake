# The debug overlay draws through the renderer's views and primitive
# batches (render).
target_link_libraries(audio PUBLIC engine platform render)
