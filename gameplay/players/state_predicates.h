// Small predicates on a player's animation state and motion that the team
// coordination asks: whether busy bit 0x40 of the state's first flag word
// is clear, and the facing the actor's root motion gives it (no clip
// drives the root yet: the actor's facing).
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 when bit 0x40 of the state flags is clear, and for an actor without a
// state record.
int32_t Anim_IsStateFlag40Clear(const GAME_ACTOR* actor);
int32_t Anim_GetRootMotionFacing(const GAME_ACTOR* actor);
