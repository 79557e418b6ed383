// The tip itself, once a rebound jump's tipping hand is over the rim: the
// hand's predicted point and the touch that sends the ball. A player of
// the team attacking that basket tips it in (the touch wins him the ball
// and it leaves his hand as a close shot); anyone else tips it out, away
// from the rim as a loose ball he deflected. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// The hand's reach of the ball: a tip needs the ball's centre this near
// the tipping hand's point.
constexpr float BALL_TIP_TOUCH_REACH = 45.72f;
// The tip-out's ball: cm/s away from the rim across the floor, and up.
constexpr float BALL_TIP_OUT_SPEED = 457.2f;
constexpr float BALL_TIP_OUT_LIFT = 152.4f;
// The tip-in's make chance: base + offensive rebounding (rating 22) and
// jumping (39) above 25, kept between base and the cap.
constexpr float BALL_TIP_IN_BASE = 0.3f;
constexpr float BALL_TIP_IN_PER_REBOUNDING = 0.003f;
constexpr float BALL_TIP_IN_PER_JUMPING = 0.002f;
constexpr float BALL_TIP_IN_CAP = 0.65f;

// The hand joint (14 or 20) where the pose shown this frame carries it one
// frame on by the actor's velocity; the radius is the ball's (the hand
// meets the ball's surface). 0 without a pose on show.
int32_t Ball_GetTipHandPrediction(const GAME_ACTOR* actor, int32_t bone, float out[4], float* radius);
// The make chance of the actor's tip-in.
float Ball_GetTipInChance(const GAME_ACTOR* actor);
// 1 when the tip was done: the ball free and in the air after a shot
// (states 4 and 7), within reach of the tipping hand (joint 14 for move
// flag 0x4000, else 20).
int32_t Ball_DoTip(GAME_ACTOR* actor, GAME_BALL* ball, uint32_t move_flags);
