// The audio objects the program's start-up list builds before its run and
// tears down after it, last first (shell/static_objects.cpp holds the one
// order). A build constructs its module's objects in place; objects that
// are constant data have no build. A teardown lets go of what the run left
// and does nothing for an object already shut down.
#pragma once

void Audio_UnlinkFilterAndMacroHandlers();
void Audio_TearDownSoundSlots();
void Audio_TearDownResidentSounds();
void Audio_BuildCommentaryStream();
void Audio_TearDownCommentaryStream();
void Audio_BuildAmbienceStream();
void Audio_TearDownAmbienceStream();
void Audio_UnlinkEventResponseHandlers();
void Audio_BuildEventResponseMusic();
void Audio_TearDownEventResponseMusic();
void Audio_BuildMusicContext();
void Audio_TearDownMusicContext();
void Audio_BuildPressConferenceSpeech();
void Audio_TearDownPressConferenceSpeech();
void Audio_BuildMentorSpeech();
void Audio_TearDownMentorSpeech();
// The speech index, new speech index and prebuilt-cache handlers unlinked,
// the cache's read thread waited for and its lock deleted.
void Audio_TearDownSpeechResources();
// Part of the above, in the cache's own module.
void Audio_ReleaseSpeechCacheThread();
