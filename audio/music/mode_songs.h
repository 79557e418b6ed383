// The menu songs of the league modes before the soundtrack exists: no mode
// has a song (index 26, the soundtrack's "none") and no song index is
// valid. Main thread.
#pragma once
#include <cstdint>

constexpr int32_t AUDIO_NO_SONG = 26;

int32_t Audio_GetModeSong();
int32_t Audio_IsSongValid(int32_t song);
