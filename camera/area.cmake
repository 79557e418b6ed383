# The lens reads a view's horizontal scale (render).
target_link_libraries(camera PUBLIC render)
