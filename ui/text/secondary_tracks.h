// The two secondary animation tracks the referee and announcer rigs read
// beside their channel block: each a clip of 15 channels, sampled at a
// 32-byte playback state into 15 row-major 4x4 matrices (translation in
// the last row). Nothing is sampled while a track is not loaded.
//
// Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;

constexpr int32_t GAMETEXT_SECONDARY_CHANNELS = 15;

// A track's playback state: its time in seconds; the rest is the owner's.
struct GAMETEXT_TRACK_STATE {
  float time;
  uint32_t owner_words[7];
};
static_assert(sizeof(GAMETEXT_TRACK_STATE) == 32, "track playback state");

// The tracks the match loads (null: not loaded).
void GameText_SetSecondaryTracks(const ANIM_CLIP* track_a, const ANIM_CLIP* track_b);
// Samples track A at state A into out A (15 matrices) and track B at state
// B into out B; a track that is not loaded (or a null state or output)
// leaves its output as it was.
void GameText_SampleSecondaryTracks(const void* state_a, const void* state_b, float* out_a, float* out_b);
