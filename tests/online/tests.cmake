# The sync service's files are served by the package tests' memory device.
target_link_libraries(online_tests PRIVATE tools)
