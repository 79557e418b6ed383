// The arena's audio at the match start and end and every frame, as far as
// the audio it starts exists: the commentary, speech variation tracking
// and the crowd chatter (when lookup 13 has a bank). Its lookups come from
// the match's speech package (audio/speech/commentary_speech.h) in place
// of a speech schedule; the public-address channels, ambience, crowd cues
// and music responses have no owner yet. Phase 0 before the start and
// after the end, 2 between. Main thread only.
#pragma once
#include <cstdint>

// The lookups of the loaded speech package, then commentary with lookup
// 0's stream (nothing when the package did not attach or the play type
// speaks none), the users' commentary memory, tracking and chatter; phase 2.
void Arena_StartArenaAudio();
// Tracking ended (its upload), chatter stopped, the memory saved,
// commentary stopped, the lookups released; phase 0.
void Arena_StopArenaAudio();
// In phase 2: the commentary timers, the chatter timer, the pending
// request and the memory's minute clock.
void Arena_UpdatePASpeechLookup(float dt);
int32_t Arena_GetArenaAudioPhase();
