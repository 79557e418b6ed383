# The online input layer reads the engine ports through the controller manager.
target_link_libraries(online PUBLIC engine)
