# The sound package tests load a sound set built by the project's writer.
target_link_libraries(audio_tests PRIVATE tools)
# The movie's tone on SDL's disk driver changes the process's audio driver
# for its run: a process of its own.
set(KZ_OWN_PROCESS_TESTS MovieDiskAudio.TheMoviesToneIsOnTheDiskDriversOutput)
