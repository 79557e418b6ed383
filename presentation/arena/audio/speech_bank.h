// The front end's speech bank (context 0x784093D3). Speech packages come
// with the audio content; until then there is no bank to load, and
// unloading takes out whatever context of that name is loaded.
#pragma once
#include <cstdint>

constexpr uint32_t ARENA_FRONT_END_SPEECH_CONTEXT = 0x784093D3u;

void Arena_LoadFrontEndSpeechBank();
void Arena_UnloadFrontEndSpeechBank();
