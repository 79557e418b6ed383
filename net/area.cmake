# The network library: sockets, threads and ciphers of the engine; the byte
# ring and keystream of the audio area; the graphics debug overlay and views
# of the rendering engine for the status overlay.
target_link_libraries(net PUBLIC engine audio render)
