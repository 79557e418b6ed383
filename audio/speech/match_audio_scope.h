// The match audio scope: what a match (or a staged scene) changes in the
// audio for its length and puts back at its end. The start unpauses the
// audio core, picks the arena's resident bank group by the venue's kind,
// draws the animation audio set's variant, saves the nine volume levels
// and the audio mode (the mix preset) and, for some play types, changes
// the mode and selects the soundtrack; the end restores them. Main thread.
#pragma once
#include <cstdint>

class KZRESOURCECONTEXT;

constexpr uint32_t AUDIO_ANIMATION_AUDIO_SET = 0x58a9f915u;
constexpr int32_t AUDIO_MATCH_SCOPE_LEVELS = 9;

struct AUDIO_MATCH_SCOPE {
  // The animation audio set: its context, whether it is loaded, its
  // variant 0..7 and its state (1 once the start finished, 0 after the end).
  KZRESOURCECONTEXT* animation_set;
  int32_t animation_valid;
  int32_t animation_variant;
  int32_t animation_state;
  float levels[AUDIO_MATCH_SCOPE_LEVELS];
  int32_t mode;
  int32_t mute;
  int32_t restore;  // the scope changed the audio mode
};

// Play types 3, 4 and 5: 1; play type 6: 2; every other (and one outside
// 0..9): 0.
int32_t Audio_GetPlayTypeAudioValue(int32_t play_type);
// The context is the caller's (a match or the draft room); the steps are
// the same for both.
void Audio_StartMatchAudio(int32_t context);
void Audio_EndMatchAudio();
const AUDIO_MATCH_SCOPE& Audio_GetMatchAudioScope();
