# The service tests play a request between the frames of the match
# fixture, whose teams the roster writer makes.
target_link_libraries(net_tests PRIVATE tools)
