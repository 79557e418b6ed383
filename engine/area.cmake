# The engine inflates zlib streams (package blocks, streamed reads, online data).
target_link_libraries(engine PUBLIC ZLIB::ZLIB)
