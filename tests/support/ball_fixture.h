// A ball kinematic state of its own for tests that step or launch a ball
// outside a match: the ball's mass and inertia, no rotation, at rest at a
// point (cm) with every metre mirror in step.
#pragma once
#include "gameplay/ball/physics/ball_physics.h"

namespace ball_fixture {

inline BALL_KINEMATIC_STATE BallAt(float x, float y, float z) {
  BALL_KINEMATIC_STATE s{};
  s.mass = BALL_MASS;
  s.inverse_mass = BALL_INVERSE_MASS;
  s.inertia = BALL_INERTIA;
  s.inverse_inertia = BALL_INVERSE_INERTIA;
  s.orientation[0] = s.integrated_orientation[0] = 1.0f;
  s.position[0] = x, s.position[1] = y, s.position[2] = z, s.position[3] = 1.0f;
  Ball_SyncPositionFromCentimetres(&s);
  Ball_SyncFromCentimetres(&s);
  return s;
}

}  // namespace ball_fixture
