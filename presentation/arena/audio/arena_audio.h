// The arena's audio at the match start and end and every frame, as far as
// the audio it starts exists: the commentary. Its lookups come from the
// match's speech package (audio/speech/commentary_speech.h) in place of a
// speech schedule; the public-address channels, speech caches, ambience,
// crowd cues and music responses have no owner yet. Phase 0 before the
// start and after the end, 2 between. Main thread only.
#pragma once
#include <cstdint>

// The lookups of the loaded speech package, then commentary with lookup
// 0's stream (nothing when the package did not attach or the play type
// speaks none) and the users' commentary memory; phase 2.
void Arena_StartArenaAudio();
// The memory saved, commentary stopped, the lookups released; phase 0.
void Arena_StopArenaAudio();
// In phase 2: the commentary timers, its pending request and the memory's
// minute clock.
void Arena_UpdatePASpeechLookup(float dt);
int32_t Arena_GetArenaAudioPhase();
