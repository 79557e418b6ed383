// Predicates of the choice modules on an actor's animation state. Only
// the lock test is built: a state leaves its move lock when the lock
// (state flag bit 0) is clear or its category is 0x01; a category-0x4c
// state would leave it once its first layer reaches event 14 of its clip,
// and no clip plays yet. No state routine writes the kind value yet, so
// it is never active. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t Anim_CanLeaveLock(const GAME_ACTOR* actor);
// 1 when the state's kind value is 1, 2 or 8.
int32_t Anim_IsKindValueActive(const GAME_ACTOR* actor);
