// The rules code's own actors (kind 13), kept in one heap block. No rule
// needs them yet: the allocator sets up none and there is no block to free.
#pragma once
#include <cstdint>

// (count, next actor id) -> next actor id.
int32_t Rules_AllocateKind13Actors(int32_t count, int32_t next_id);
void Rules_FreeKind13Block();
