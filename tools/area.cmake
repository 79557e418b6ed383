target_link_libraries(tools PUBLIC engine league ZLIB::ZLIB)
