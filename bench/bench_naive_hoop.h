// The ball's board and rim tests written naively for the ball benchmarks:
// both baskets' board and hoop shapes swept every sub-step, without the
// near-region pre-tests (the board box, the rim torus and the bracket),
// with the responses and push-outs of Ball_TestBackboardContact and
// Ball_TestRimContact.
#pragma once
#include <cmath>
#include <cstdint>

#include "gameplay/ball/physics/ball_contacts.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/rim_geometry.h"

namespace bench_naive_hoop {

// The centimetre position and velocity again from the SI ones, after a
// naive response wrote those.
inline void Rebuild(BALL_KINEMATIC_STATE* s) {
  for (int i = 0; i < 3; ++i) s->position[i] = s->position_m[i] * 100.0f, s->velocity[i] = s->velocity_m[i] * 100.0f;
  s->position[3] = 1.0f;
  s->velocity[3] = 0.0f;
}

// The centimetre position with z turned so that the basket under test
// lies at +z.
inline void Mirrored(const BALL_KINEMATIC_STATE* s, float side, float out[4]) {
  out[0] = s->position_m[0] * 100.0f;
  out[1] = s->position_m[1] * 100.0f;
  out[2] = s->position_m[2] * 100.0f * side;
  out[3] = 1.0f;
}

inline void Normalise(float n[4]) {
  const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (l > 0.0f)
    for (int i = 0; i < 3; ++i) n[i] /= l;
  n[3] = 0.0f;
}

inline uint32_t NaiveBoard(float* dt, BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous, float side) {
  float p0[4], p1[4];
  Mirrored(previous, side, p0);
  Mirrored(next, side, p1);
  uint32_t parts = 0;
  float normal[4] = {}, point[4] = {}, time = 0.0f, fraction = 0.0f;
  if (Ball_SweepBackboard(p0, p1, &parts, normal, point, &time, &fraction, *dt, side)) {
    *dt = time;
    Normalise(normal);
    Ball_RespondToContact(next, previous, fraction, *dt, BALL_MIN_SPEED_BACKBOARD, normal, &BALL_SURFACE_BACKBOARD,
                          0);
  }
  Ball_PushOutOfBackboard(next);
  return parts;
}

inline int32_t NaiveRim(float* dt, BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous, float side) {
  float p0[4], p1[4];
  Mirrored(previous, side, p0);
  Mirrored(next, side, p1);
  float normal[4] = {}, point[4] = {}, time = 0.0f, fraction = 0.0f;
  int32_t bits = 0;
  if (Ball_SweepRim(p0, p1, point, normal, &fraction, &time, *dt, side)) {
    *dt = time;
    bits = BALL_RIM_CONTACT;
    Normalise(normal);
    Ball_RespondToContact(next, previous, fraction, *dt, BALL_MIN_SPEED_RIM, normal, &BALL_SURFACE_RIM, 0);
  }
  Ball_PushOutOfRim(next);
  return bits;
}

// Both baskets, each its board then its rim; the board parts touched and
// the rim bits (the hoop passes answer on each position's own side). The
// ball's own half goes first: the push-outs look at the position's own
// basket, so they must follow its sweeps there.
inline void NaiveHoops(float* dt, BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous, uint32_t* board,
                       int32_t* rim) {
  *board = 0;
  *rim = 0;
  const float own = next->position[2] < 0.0f ? -1.0f : 1.0f;
  for (const float side : {own, -own}) {
    *board |= NaiveBoard(dt, next, previous, side);
    *rim |= NaiveRim(dt, next, previous, side);
  }
  if (Ball_PassedDownThroughHoop(next->position_m, previous->position_m)) *rim |= BALL_RIM_DOWN_THROUGH;
  if (Ball_PassedUpThroughHoop(next->position_m, previous->position_m)) *rim |= BALL_RIM_UP_THROUGH;
}

}  // namespace bench_naive_hoop
