# The sound package tests load a sound set built by the project's writer.
target_link_libraries(audio_tests PRIVATE tools)
