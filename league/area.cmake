# The league stands on the engine: heaps, the address window, resources and loading.
target_link_libraries(league PUBLIC engine)
