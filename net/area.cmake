# The network library: sockets, threads and ciphers of the engine; the byte
# ring and keystream of the audio area; the graphics debug overlay and views
# of the rendering engine for the status overlay; the platform's registry
# store for the control server settings.
target_link_libraries(net PUBLIC platform engine audio render)
