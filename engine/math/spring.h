// Damped springs that smooth a vector, a scalar or a binary angle towards a
// target over time (camera focus, lens, headings).
//
// Each update advances the spring by dt seconds in substeps: the step is a
// quarter of the time the current speed needs to cover the distance to the
// target, kept between dt / 10 and dt, and each substep integrates
// acceleration = stiffness × (target - position) - damping × velocity with
// the trapezoid rule for the position. The angle spring works in whole angle
// units along the shorter way round (the difference wraps as a signed 16-bit
// value) and truncates every substep's results.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

// x, y and z move; the fourth component is padding.
struct SPRING_VECTOR {
  KZVECTOR4 target;
  KZVECTOR4 position;
  KZVECTOR4 velocity;
  float stiffness;
  float damping;

  // Target and position at the start, at rest.
  void Init(const KZVECTOR4* start, float stiffness, float damping);
  void SetConstants(float stiffness, float damping);
  void Update(float dt);
};

struct SPRING_SCALAR {
  float target;
  float position;
  float velocity;
  float stiffness;
  float damping;

  void Init(float start, float stiffness, float damping);
  void SetConstants(float stiffness, float damping);
  void Update(float dt);
};

// Angles use their low 16 bits; the velocity is in angle units per second.
struct SPRING_ANGLE {
  int32_t target;
  int32_t position;
  int32_t velocity;
  float stiffness;
  float damping;

  void Init(int32_t start, float stiffness, float damping);
  void Update(float dt);
};

// The followers under the names the camera code gives them.
using Util_SpringFollow3 = SPRING_VECTOR;
using Util_SpringFollow1 = SPRING_SCALAR;
using Util_SpringFollowAngle = SPRING_ANGLE;
