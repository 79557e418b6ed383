// Throws that bounce once before they reach their target: a bounce pass
// off the floor and a throw off the backboard. For a start, a target and a
// flight time the planners find the two ballistic segments through the
// bounce and the launch spin with which the contact response turns the
// incoming velocity into the outgoing one; without such a path the caller
// falls back to a direct throw (Ball_LaunchToPoint). Main thread only.
#pragma once
#include <cstdint>

struct BALL_KINEMATIC_STATE;
struct BALL_SURFACE;

// The spin a bounce may need: its most (degrees per second) and whether it
// must turn against the throw's horizontal direction.
struct BALL_SPIN_RECORD {
  float max_degrees;
  int32_t direction_check;
};
extern const BALL_SPIN_RECORD BALL_SPIN_FLOOR;  // 2880, checked
extern const BALL_SPIN_RECORD BALL_SPIN_BOARD;  // 4010, unchecked

// The bounce surface: material, spin record, a point of the plane (the
// ball centre's plane, metres), its normal toward the ball, and the
// least normal speed off it.
struct BALL_BOUNCE_SURFACE {
  const BALL_SURFACE* material;
  const BALL_SPIN_RECORD* spin;
  float point[4];
  float normal[4];
  float min_speed;
};

// The two-segment solve through the surface (start, target and bounce in
// centimetres). time_given: the total time in *time is kept; bounce_time
// > 0: the first segment's time is that. 1 with the launch (unless
// check_only written into state: position, velocity, spin) and the total
// time; the spin after the bounce into spin_after when asked.
int32_t Ball_PlanBounceThrow(const BALL_BOUNCE_SURFACE* surface, float* time, const float start[4],
                             BALL_KINEMATIC_STATE* state, const float target[4], const float bounce[4],
                             float spin_after[4], int32_t check_only, int32_t time_given, float bounce_time);
// The spin before the bounce that redirects velocity_in (m/s) into
// velocity_out at the surface; 1 when one exists within the record.
int32_t Ball_SolveBounceSpin(const BALL_BOUNCE_SURFACE* surface, const float velocity_in[4],
                             const float velocity_out[4], float out_angular_velocity[4], float spin_after[4]);
int32_t Ball_PlanFloorBounce(BALL_KINEMATIC_STATE* state, float* time, int32_t time_given, const float start[4],
                             const float target[4], const float bounce[4]);
int32_t Ball_PlanBoardBounce(BALL_KINEMATIC_STATE* state, float* time, const float start[4], const float target[4],
                             const float board_point[4], float side);
// The bounce-point fraction along thrower to receiver by their distance
// (1.82 m: 0.70, 4.0 m: 0.99, linear between, clamped).
float Ball_GetBounceFraction(float distance_m);
// The first of 32 fractions (the curve's, then stepping back toward the
// thrower by 1/32 of it) whose floor bounce plans; the point (cm), time and
// fraction.
int32_t Ball_FindBouncePoint(const BALL_KINEMATIC_STATE* state, const float target[4], float time,
                             int32_t time_given, float out_point[4], float* out_time, float* out_fraction);
// The bounce pass when one plans, else the direct throw (1440 degrees a
// second of spin when fast, else 360); the flight time.
float Ball_PlanBounceOrDirectThrow(BALL_KINEMATIC_STATE* state, const float target[4], float time, int32_t fast);
// The bank launch, else a board bounce through its clamped board point;
// 1 on a plan, the board point (cm) into out_aim when asked.
int32_t Ball_PlanBoardThrow(BALL_KINEMATIC_STATE* state, const float target[4], float time, float side,
                            float out_aim[4]);
float Ball_PlanBoardOrDirectThrow(BALL_KINEMATIC_STATE* state, const float target[4], float time, float side);

// The lob and inbound throws of the pass code: the direct throw in the
// flight time (360 degrees a second of back spin).
void Ball_LaunchLob(BALL_KINEMATIC_STATE* state, const float target[4], float time, int32_t lob);
// The bounce pass launch of the pass code.
void Ball_LaunchBounce(BALL_KINEMATIC_STATE* state, const float target[4], float time);
