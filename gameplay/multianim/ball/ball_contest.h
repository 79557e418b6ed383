// The multi-actor code's hand-over and contest answers as the loose-ball
// behaviours ask them (a gather is MultiAnim_StartBallGather). No
// hand-over animation exists yet and no contest group starts: no ball can
// be handed over in one and no contest group is active. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 when the actor can hand the ball to the shooter.
int32_t MultiAnim_CanGiveBall(const GAME_ACTOR* actor, const GAME_ACTOR* shooter);
// 1 while a contest group is active.
int32_t MultiAnim_IsContestActive();
