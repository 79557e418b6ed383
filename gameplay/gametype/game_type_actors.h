// The game types' own actors (kinds 11 and 12). No game type has any yet:
// the allocators set up none.
#pragma once
#include <cstdint>

// (count, next actor id) -> next actor id.
int32_t GameType_AllocateKind11Actors(int32_t count, int32_t next_id);
int32_t GameType_AllocateKind12Actors(int32_t count, int32_t next_id);

struct GAME_ACTOR;
// Puts the actor on the point (x, y, z) at once, the records following it
// in step; nothing without a physics record.
void GameType_TeleportActor(GAME_ACTOR* actor, const float point[4]);
