// The ball operations the defence's reactions call (the prediction of the
// ball is ball_prediction.h's): a steal request is filed into the reaction pool for the
// stealer (the pool's kind 0) and the ball stays with its holder; a save is
// possible while the ball is loose (live, held by nobody). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t BALL_REACTION_STEAL = 0;

// The actor's position moved along his velocity for the seconds (at most
// 1), height 0; the court origin for a null actor.
void Ball_PredictActorSpot(float out[4], const GAME_ACTOR* actor, float seconds);
// Files the stealer's request against the holder; 1 when the pool took it.
int32_t Ball_StartStealRequest(GAME_ACTOR* holder, GAME_ACTOR* stealer);
// 1 while the ball is live and nobody holds it.
int32_t Ball_AllowsSave(const GAME_BALL* ball);
// Starts the turn animation toward the heading; 1 when one started. No
// turn animation exists yet, so none starts.
int32_t Ball_TryTurnToward(GAME_ACTOR* actor, const void* params, int32_t heading, int32_t flag);
// Starts a closing step or a turn in place toward the point (the facing or
// allowance beside it); non-zero when one started, 0 while the actor's
// animation lock is set and the call is not forced. No step or turn
// animation exists yet, so none starts.
int32_t Actor_StepToPoint(GAME_ACTOR* actor, const float point[4], int32_t facing, int32_t forced);
