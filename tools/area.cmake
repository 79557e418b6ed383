target_link_libraries(tools PUBLIC engine league gameplay ZLIB::ZLIB)
