// The crowd cue store: gameplay chooses a cue code (32, 64, 256) and the
// moment, the crowd code plays it. No crowd sound exists until the audio's
// crowd playback does; the store keeps the cue last started in each slot
// and when, for the crowd code that will play it. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t AUDIO_CROWD_CUE_SLOTS = 4;

// Slots outside 0..3 are ignored.
void Audio_StartCrowdCue(int32_t slot, int32_t code, float time);
// The slot's cue code and start time; 0 and 0 for a slot never started.
int32_t Audio_GetCrowdCue(int32_t slot, float* time);
void Audio_ResetCrowdCues();
