// The ball operations the defence's reactions call (the prediction of the
// ball is ball_prediction.h's): a steal request is filed into the reaction pool for the
// stealer (the pool's kind 0) and the ball stays with its holder; a save is
// possible while the ball is loose (live, held by nobody); and the turns in
// place and closing steps that reactions start. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t BALL_REACTION_STEAL = 0;

// Files the stealer's request against the holder; 1 when the pool took it.
int32_t Ball_StartStealRequest(GAME_ACTOR* holder, GAME_ACTOR* stealer);
// 1 while the ball is live and nobody holds it.
int32_t Ball_AllowsSave(const GAME_BALL* ball);
// Turns in place toward the heading (the caller's parameters are not
// read; the last argument forces the turn past the lock): the players'
// standing turn on the spot nearest the turn plays in the turn-in-place
// state, started turned by the rest so that it ends on the heading (an
// actor whose playback takes no root motion, anyone but the players on the
// court, takes the whole turn as it starts). It
// locks an actor off the court to its end; an on-court player is not
// locked and leaves it for any move he is asked for after the start or
// any start that takes a free player. 1 when a turn started; 0 without a
// turn clip, for a turn the idle takes itself (under 22.5 degrees), for a
// ball holder, and while locked or already turning in place unless forced.
int32_t Ball_TryTurnToward(GAME_ACTOR* actor, const void* params, int32_t heading, int32_t forced);
// A point nearer the actor than this is his own spot: the step to it is a
// turn in place.
constexpr float BALL_STEP_HERE = 15.24f;
// Starts a closing step to the point that ends on the facing (one travel
// animation of the move to a point, Ball_MoveActorToPoint), or, for the
// actor's own spot, a turn in place toward the facing (as
// Ball_TryTurnToward). Non-zero when one started; 0 while the actor's
// animation lock is set (or he turns in place) and the call is not forced,
// while a step already runs, and when no step fits the distance.
int32_t Actor_StepToPoint(GAME_ACTOR* actor, const float point[4], int32_t facing, int32_t forced);
