# The window, message pump and message boxes are SDL2's.
if(TARGET PkgConfig::SDL2)
  target_link_libraries(platform PUBLIC PkgConfig::SDL2)
endif()
