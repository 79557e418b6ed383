# The sync service is a file device with a thread of its own.
target_link_libraries(online PUBLIC engine)
