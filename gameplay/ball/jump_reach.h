// The ball module's jump rows and the reach test of a jump ball: a row
// {kind, contact time, reach height, take-off speed} says how high an
// actor's jump reaches at the row's contact time. No rows are loaded with
// the default data set (Ball_SetJumpRows installs them), so nobody has the
// ball in jump reach. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct BALL_JUMP_REACH_ROW {
  int32_t kind;
  float contact_time;  // seconds after take-off
  float reach_height;  // cm at contact, before the model scale
  float speed;         // cm/s upward at take-off
};
// The rows are kept by reference; null or 0 rows: none.
void Ball_SetJumpRows(const BALL_JUMP_REACH_ROW* rows, int32_t count);
// 1 when, for a row of kind 2, the current ball's height at the row's
// contact time (gravity 980 cm/s²) lies below the actor's reach then:
// -490 t² + v t plus the row's reach height scaled by the model scale, +1.
int32_t Ball_IsBallInJumpReach(const GAME_ACTOR* actor);
