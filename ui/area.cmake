# The borrowed pose pair samples gameplay's animation clips.
target_link_libraries(ui PUBLIC engine league gameplay render stats audio)
# The generated-texture compressor uses libsquish when it is installed.
if(SQUISH_LIBRARY)
  target_compile_definitions(ui PRIVATE KZ_HAVE_SQUISH=1)
endif()
# Exported screenshots are encoded as JPEG images.
target_link_libraries(ui PRIVATE JPEG::JPEG)
