// The arena's audio at the match start and end and every frame: the
// speech lookups built from the loaded schedule, commentary with lookup
// 0's stream and its event listener, the speech memory and tracking, the
// public-address channels, the crowd chatter, the venue ambience and the
// crowd cues, in that order at
// the start and the reverse at the end. Phase 0 before the start and
// after the end, 2 between. Each step it runs is written to the step log
// (the match's trace of its audio). Main thread only.
#pragma once
#include <cstdint>

// The lookups again, then each step; phase 2.
void Arena_StartArenaAudio();
// The steps in reverse, the lookups released, the mode audio unloaded; phase 0.
void Arena_StopArenaAudio();
// In phase 2 unless speech is blocked: the commentary timers,
// the chatter, the pending request, the memory's minute clock, the PA and
// chant queues, the crowd cues and the ambience.
void Arena_UpdatePASpeechLookup(float dt);
int32_t Arena_GetArenaAudioPhase();

// The step log: the steps started, stopped and updated by name, oldest
// first (at most 64 kept; updates are counted, not listed).
struct ARENA_AUDIO_LOG {
  const char* steps[64];
  int32_t count;
  int32_t updates;
};
const ARENA_AUDIO_LOG& Arena_GetArenaAudioLog();
void Arena_ClearArenaAudioLog();
