// The arena's part in the end of a game and the breaks: the public-address
// speech and the end-of-game resources (the finals props are
// presentation/arena/models/finals_props.h). No public-address speech is
// spoken yet, so nothing is pending. The end-of-game resources live in a
// heap over a block the presentation lends (the replay capture buffer);
// nothing loads into it yet. Main thread only.
#pragma once
#include <cstdint>

void Arena_StopPaSpeech();
int32_t Arena_IsPaSpeechPending();
// Takes the memory as the end resources' heap: the block, or null when the
// heap cannot take it (or one is held already); nothing for a null memory
// or size 0.
void* Arena_AcquireEndResource(void* memory, uint32_t size, void* block);
int32_t Arena_IsEndResourceHeld();
// The heap lets its memory go; nothing when none is held.
void Arena_ReleaseEndResource();
