// The match audio scope: what a match (or a staged scene) changes in the
// audio for its length and puts back at its end. The start unpauses the
// audio core, picks the arena's resident bank group by the venue's kind,
// draws the animation audio set's variant, saves the nine volume levels
// and the audio mode (the mix preset) and, for some play types, changes
// the mode and selects the soundtrack; the end restores them. Main thread.
#pragma once
#include <cstdint>

constexpr int32_t AUDIO_MATCH_SCOPE_LEVELS = 9;

// The animation audio set it finds and ends is the presentation audio's
// (presentation_audio.h).
struct AUDIO_MATCH_SCOPE {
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
// The presentation update's watch: once the user changes the audio mode
// away from the one the scope chose, the scope no longer restores it.
void Audio_WatchMatchAudioMode();
