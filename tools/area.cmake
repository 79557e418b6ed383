target_link_libraries(tools PUBLIC engine ZLIB::ZLIB)
