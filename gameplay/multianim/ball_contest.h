// The multi-actor code's hand-over and contest answers as the loose-ball
// and free-throw behaviours ask them. No multi-actor animation exists yet:
// no ball can be handed over in one, and no contest group is active.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 when the actor can hand the ball to the shooter.
int32_t MultiAnim_CanGiveBall(const GAME_ACTOR* actor, const GAME_ACTOR* shooter);
// 1 while a contest group is active.
int32_t MultiAnim_IsContestActive();
