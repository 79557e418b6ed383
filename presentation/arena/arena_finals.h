// The arena's part in the end of a game: the end-of-game resources (the
// finals props are presentation/arena/models/finals_props.h, the
// public-address speech presentation/arena/audio/public_address.h). They
// live in a heap over a block the presentation lends (the replay capture
// buffer); nothing loads into it yet. Main thread only.
#pragma once
#include <cstdint>

// Takes the memory as the end resources' heap: the block, or null when the
// heap cannot take it (or one is held already); nothing for a null memory
// or size 0.
void* Arena_AcquireEndResource(void* memory, uint32_t size, void* block);
int32_t Arena_IsEndResourceHeld();
// The heap lets its memory go; nothing when none is held.
void Arena_ReleaseEndResource();
