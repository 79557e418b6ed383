# The network library: sockets, threads and ciphers of the engine; the byte
# ring and keystream of the audio area.
target_link_libraries(net PUBLIC engine audio)
