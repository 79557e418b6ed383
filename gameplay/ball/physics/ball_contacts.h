// Within one sub-step of a ball moving from a previous kinematic state to
// a new one: the first contact with the floor, the backboard, the rim or a
// player, the sub-step cut at the contact time and the bounce (restitution,
// a minimum speed off the surface, rolling damping on flat ground, spin and
// friction); rolling on the floor, and a made ball falling through the net.
// Every test takes the sub-step's time in and gives back the time up to the
// contact. The board and rim tests take the world states and the side of
// the basket under test (+1 or -1). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/collision/collision_sweep.h"
#include "gameplay/ball/physics/ball_friction.h"

struct BALL_KINEMATIC_STATE;
struct COLLISION_SHAPE;

// Restitution e, the three friction-response values and 1/e.
struct BALL_SURFACE {
  float restitution;
  BALL_CONTACT_MATERIAL friction;  // values[1..3]
  float inverse_restitution;
};
extern const BALL_SURFACE BALL_SURFACE_FLOOR;
extern const BALL_SURFACE BALL_SURFACE_BACKBOARD;
extern const BALL_SURFACE BALL_SURFACE_RIM;
extern const BALL_SURFACE BALL_SURFACE_PLAYER;

constexpr float BALL_MIN_SPEED_BACKBOARD = 0.091f;  // m/s off the surface
constexpr float BALL_MIN_SPEED_RIM = 0.015f;
constexpr float BALL_MIN_SPEED_PLAYER = 0.05f;
constexpr float BALL_FLAT_NORMAL_Y = 0.8660254f;  // within 30 degrees of up

// Hoop-test bits of the rim test.
constexpr int32_t BALL_RIM_DOWN_THROUGH = 1 << 0;
constexpr int32_t BALL_RIM_CONTACT = 1 << 1;
constexpr int32_t BALL_RIM_UP_THROUGH = 1 << 2;

// Puts next back at the contact (fraction of the move, contact time) and,
// when it approaches the surface, bounces it off the unit normal.
void Ball_RespondToContact(BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous, float fraction,
                           float contact_time, float min_speed, const float normal[4], const BALL_SURFACE* surface,
                           int32_t rolling);
int32_t Ball_TestFloorContact(float* dt, BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous,
                              int32_t rolling);
// The board parts touched (the board sweep's flag bits), 0 for none.
uint32_t Ball_TestBackboardContact(float* dt, BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous,
                                   float side);
int32_t Ball_TestRimContact(float* dt, BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous, float side);
// The players' collision shapes (kinds 1..7, or 1..3 and 5..7 while the
// arena clamp is on); the shape touched, or null.
int32_t Ball_TestPlayerContact(float* dt, const COLLISION_SHAPE** shape, BALL_KINEMATIC_STATE* next,
                               const BALL_KINEMATIC_STATE* previous);
// The solid sweep of the ball's sphere from the previous to the new
// position against the shapes of the kind mask.
COLLISION_SWEEP_QUERY Ball_MakeSweepQuery(const BALL_KINEMATIC_STATE* previous, const BALL_KINEMATIC_STATE* next,
                                          uint16_t mask);
// 1 when the ball has come to rest; a player in the way stops it.
int32_t Ball_RollOnFloor(BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous, float* dt);

// The pull of the net on a made ball toward its throat (offset in metres,
// ball to throat) over the time: the momentum change and the spin damping
// (rad/s). The net's stiffness is a tuning value of the ball module.
void Ball_GetNetPull(float momentum_change[4], const BALL_KINEMATIC_STATE* state, float* spin_damping, float time,
                     const float offset[4]);
// Caps the made ball's spin, horizontal speed and fall speed in the net.
void Ball_DampInNet(BALL_KINEMATIC_STATE* state, float depth);
// A made ball below the rim falling through the net; the rim-test bits.
int32_t Ball_StepInNet(BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous, float* dt);
