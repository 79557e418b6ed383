# The sync service is a file device with a thread of its own; the online
# input layer reads the engine ports through the controller manager.
target_link_libraries(online PUBLIC engine league modes)
