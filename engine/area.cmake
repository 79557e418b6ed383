# The engine stands on the platform layer and inflates zlib streams
# (package blocks, streamed reads, online data).
target_link_libraries(engine PUBLIC platform ZLIB::ZLIB)
