// The reach for the ball from behind an opponent: whether it goes ahead,
// from the geometry, both players' ratings, the game clock and the ball's
// height, scaled by the reacher's skill and rolled through the rules'
// chance record 6 of the reacher. The tuning record is shared with the ball
// code's reach handlers. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

struct MULTIANIM_REACH_TUNING {
  float handler_value;     // 200.0, the reach handlers'
  float human_grace;       // s: a human this new to (or from) the locomotion state always succeeds
  int32_t handler_angle;   // 11833, the reach handlers'
  float far_distance;      // cm: beyond it no chance
  float near_distance;     // cm: the distance band's start
  int32_t rating_margin;   // the rating band's upper bound
  int32_t rating_margin_low;
  float late_clock;        // s left
  float late_factor;
  float high_ball;         // cm: from this height the chance is 1
  float low_ball_factor;   // chance per ball height below it
  float rating_slope;      // chance at the top of the rating band
  float far_chance;        // chance at the far end of the distance band
  float handler_value2;    // 0.3, not read here
};
extern const MULTIANIM_REACH_TUNING MULTIANIM_REACH_TUNING_RECORD;

// 1 when the reacher's reach from behind the opponent goes ahead.
int32_t MultiAnim_RollReachFromBehind(GAME_ACTOR* reacher, GAME_ACTOR* opponent, GAME_BALL* ball);
// The chance before the roll, or -1 for a refusal and 2 for a success
// without one (the steps the roll reads).
float MultiAnim_GetReachFromBehindChance(GAME_ACTOR* reacher, GAME_ACTOR* opponent, GAME_BALL* ball);
