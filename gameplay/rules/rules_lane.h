// The rules' lane test: the painted lane in front of the basket a player's
// side attacks, 487.68 wide and 579.12 deep from the baseline. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 when the actor stands inside the lane shrunk by the margin on every
// side; 0 for a missing actor.
int32_t Rules_IsActorInLane(const GAME_ACTOR* actor, float margin);
