// The arena's part in the end of a game and the breaks: the public-address
// speech and the end-of-game resource (the finals props are
// presentation/arena/models/finals_props.h). No public-address speech is
// spoken yet, so nothing is pending and the end resource is never held.
// Main thread only.
#pragma once
#include <cstdint>

void Arena_StopPaSpeech();
int32_t Arena_IsPaSpeechPending();
int32_t Arena_IsEndResourceHeld();
void Arena_ReleaseEndResource();

