// The ball's kinematic state and its radius, read by the game types and the
// rules; the physics that steps them is the ball code's
// (gameplay/ball/physics/ball_physics.h).
#pragma once
#include <cstdint>

// Scalar-first quaternions; four-float vectors (x, y, z, w).
struct BALL_KINEMATIC_STATE {
  float position[4];  // centimetres, w 1
  float velocity[4];  // cm/s, w 0
  float orientation[4];
  float spin[4];  // 16-bit angle units per second, w 0
  float mass;
  float inverse_mass;
  float inertia;
  float inverse_inertia;
  float integrated_orientation[4];  // the one being stepped; orientation copies it
  float momentum[4];
  float angular_momentum[4];
  float position_m[4];  // w 1
  float velocity_m[4];
  float angular_velocity[4];  // rad/s
  // The ball step's own words (a vector, a quaternion and a word).
  float step_vector[4];
  float step_quaternion[4];
  int32_t step_word;
  int32_t reserved[3];
};
// The leading part that a step copies and the predictor advances.
constexpr uint32_t BALL_STEPPED_BYTES = 176;
static_assert(sizeof(BALL_KINEMATIC_STATE) == 224, "ball kinematic state");
static_assert(__builtin_offsetof(BALL_KINEMATIC_STATE, step_vector) == BALL_STEPPED_BYTES, "stepped copy");

constexpr float BALL_RADIUS_UNSCALED = 11.811f;  // cm, times the ball scale
