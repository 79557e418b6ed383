// The step of a dead ball (state 9): its motion step, a bounce heard, and
// once it has come down to 259.08 cm the ball is out of play (state 8):
// a running shot ends, the reaction slots' dead-ball happenings are
// withdrawn outside live play, the director hears the dead ball once and
// the rules close their tracked possession. The calls it makes are named
// entries of the multi-actor seams. Main thread only.
#pragma once
#include <cstdint>

struct GAME_BALL;

constexpr float BALL_DEAD_SETTLE_HEIGHT = 259.08f;

// Bit 1 of the motion step's result (the ball bounced). With after_step
// set the ball only turns 8 at the height.
int32_t Ball_StepDead(GAME_BALL* ball, int32_t after_step, float position[4]);
