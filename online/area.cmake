# The sync service is a file device with a thread of its own; the online
# input layer reads the engine ports through the controller manager; the
# network hooks fill the network library's table of online services.
# The settings rows are option items of the menu framework.
target_link_libraries(online PUBLIC engine league modes net ui)
