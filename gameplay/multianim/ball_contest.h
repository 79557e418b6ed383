// The multi-actor code's hand-over, contest and gathering answers as the
// loose-ball and free-throw behaviours and the control pass ask them. No
// multi-actor animation exists yet: no ball can be handed over in one, no
// contest group is active and no gathering animation starts.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// 1 when the actor can hand the ball to the shooter.
int32_t MultiAnim_CanGiveBall(const GAME_ACTOR* actor, const GAME_ACTOR* shooter);
// 1 while a contest group is active.
int32_t MultiAnim_IsContestActive();
// Starts the actor's attempt to gather the loose ball (mode, rate): 1 when
// an animation started.
int32_t MultiAnim_TryGatherBall(GAME_ACTOR* actor, GAME_BALL* ball, int32_t mode, float rate);
