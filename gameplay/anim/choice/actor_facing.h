// The facing of an actor as the whole gameplay code reads it: the facing a
// state owns while it holds one (its state flag bit 1); else, while the
// clip of the first layer drives the facing by its root (clip flag bit 1),
// the physics record's facing; else the animation player's heading. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 16-bit angle; 0 for a null actor or one without animation records.
int32_t Anim_GetActorFacing(const GAME_ACTOR* actor);
