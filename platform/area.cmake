# The window, message pump, keyboard, mouse, message boxes, screen saver and
# pads are SDL2's. They build as objects of their own and SDL2 is linked
# only where needed, so programs that never open a window do not load it.
set_source_files_properties(
  "${PROJECT_SOURCE_DIR}/platform/window.cpp"
  "${PROJECT_SOURCE_DIR}/platform/message_box.cpp"
  "${PROJECT_SOURCE_DIR}/platform/screen_saver.cpp"
  "${PROJECT_SOURCE_DIR}/platform/signals.cpp"
  "${PROJECT_SOURCE_DIR}/platform/keyboard.cpp"
  "${PROJECT_SOURCE_DIR}/platform/mouse.cpp"
  "${PROJECT_SOURCE_DIR}/platform/pad.cpp"
  "${PROJECT_SOURCE_DIR}/platform/gpu/gl_device.cpp"
  "${PROJECT_SOURCE_DIR}/platform/audio/audio_device.cpp"
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
if(TARGET PkgConfig::SDL2)
  target_link_libraries(platform PUBLIC "-Wl,--push-state,--as-needed" PkgConfig::SDL2 "-Wl,--pop-state")
endif()
# The OpenGL device needs libepoxy; without it the device says so and the
# program runs on the headless device.
if(TARGET PkgConfig::EPOXY)
  target_link_libraries(platform PUBLIC "-Wl,--push-state,--as-needed" PkgConfig::EPOXY "-Wl,--pop-state")
  target_compile_definitions(platform PRIVATE KZ_HAVE_EPOXY=1)
endif()
# The fallback decoder of block-compressed textures on GL drivers without s3tc.
if(SQUISH_LIBRARY)
  target_link_libraries(platform PUBLIC ${SQUISH_LIBRARY})
  target_compile_definitions(platform PRIVATE KZ_HAVE_SQUISH=1)
endif()
# The vertex prologue is GLSL text of its own, so that the build's shader
# check compiles every shader behind the very text the device uses.
include("${PROJECT_SOURCE_DIR}/cmake/KzShaders.cmake")
kz_embed_text(gl_device_local kPrologue "${PROJECT_SOURCE_DIR}/platform/gpu/vertex_prologue.glsl"
              "${PROJECT_BINARY_DIR}/generated/platform/vertex_prologue.cpp")
target_sources(platform PRIVATE "${PROJECT_BINARY_DIR}/generated/platform/vertex_prologue.cpp")
