#include "audio/music/mode_songs.h"

int32_t Audio_GetModeSong() { return AUDIO_NO_SONG; }
// Index 26 never is; no other entry is playable without a soundtrack.
int32_t Audio_IsSongValid(int32_t) { return 0; }
