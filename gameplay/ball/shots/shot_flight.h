// A shot's flight around the integrator: the launch elevation by distance
// and release height, the bank solver that aims the ball off the board,
// the shot flight record filled before a launch, the random pop of a ball
// and the rolling-ball terms of the prediction. The recorded trajectory
// that replays and scripted shots read is the flight recorder
// (ball_frame.h). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

// One row of an elevation table: distance (m), height knots, elevations
// (degrees) at those heights.
struct BALL_LAUNCH_ROW {
  float distance, h0, h1, e0, e1;
};
struct BALL_LAUNCH_TABLE {
  const BALL_LAUNCH_ROW* rows;
  int32_t count;
};
extern const BALL_LAUNCH_TABLE BALL_BANK_LAUNCH_TABLE;
extern const BALL_LAUNCH_TABLE BALL_NEAR_BASKET_LAUNCH_TABLE;
extern const BALL_LAUNCH_TABLE BALL_JUMP_SHOT_LAUNCH_TABLE;
constexpr int32_t BALL_SHOT_KINDS = 7;
extern const float BALL_JUMP_SHOT_KIND_OFFSET[BALL_SHOT_KINDS];  // degrees

// The table's elevation (degrees) at distance d (m) and height h (m over
// the rim's 2.8956).
float Ball_EvalLaunchTable(const BALL_LAUNCH_TABLE* table, float d, float h);
// The launch angle from the vertical (16-bit units) for a release and a
// hoop point (metres): the bank table, the near-basket table (the board
// distance when shorter), or the jump-shot table with the kind's offset
// strictly between 1.82 and 9.14 m.
int32_t Ball_GetLaunchAngle(const float release[4], const float hoop[4], int32_t kind, int32_t near_basket,
                            int32_t bank);

// The launch off the board that reaches the hoop (metres) at flight time
// T with spin b (rad/s about the horizontal axis across the flight): 1 with
// the state's velocity, spin and momenta set; the board point either way.
int32_t Ball_SolveBankShot(BALL_KINEMATIC_STATE* state, const float release[4], const float hoop[4], float time,
                           float spin, float side, float out_board[4]);

// The shot flight record: what a shot's launch reads before it flies.
struct BALL_SHOT_FLIGHT {
  float release_m[4];
  float target_m[4];
  float target[4];   // cm
  float release[4];  // cm
  float distance;    // cm, horizontal
  float side;
  float cleared;
  int32_t launch_angle;
  int32_t direction;
  GAME_BALL ball;
  BALL_KINEMATIC_STATE kinematic;  // the ball copy's state
  int32_t kind;
  int32_t active;
  int32_t steps[3];
  int32_t one;
  int32_t flag_bits[5];  // bits 0, 1, 2, 4, 7 of the request
  float speed_slider;    // negated
  int32_t last_word;
};
BALL_SHOT_FLIGHT* Ball_GetShotFlight();
// Fills the record from the release point (the ball's kinematic position,
// cm), kept out of the hoop column.
void Ball_BeginShotFlight(GAME_ACTOR* shooter, const GAME_BALL* ball, const float release[4], float side,
                          int32_t kind, uint32_t flags, int32_t last_word);

// A scripted bounce away from the side's rim: held on the rim, then sent
// at a random row of the rebound table toward a point over the ring
// turned off the ball's bearing to the hoop. The shot clip's markers pick
// the speed of a row without one (event 116: 600, 114: 800, else 700 cm/s).
void Ball_BounceAwayFromRim(GAME_BALL* ball, const ANIM_CLIP* shot_clip, float side);
constexpr uint32_t BALL_BOUNCE_FLAG_MASK = 0xffeff695u;
// A scripted bounce off the side's rim: held on the rim, then sent at
// 800 cm/s in the vertical plane through the ball and the hoop's axis, at
// an angle from the outward level drawn between the near tube's angle less
// the half-angle over which a sphere of the ball's radius + 0.60325 touches
// it and the far tube's angle plus its half-angle (angles of the lines
// from each tube's centre to the ball); the first, with no draw, when that
// range is empty. Rising, the flags masked as a bounce away.
void Ball_BounceOffRim(GAME_BALL* ball, const ANIM_CLIP* shot_clip, float side);

// A random upward pop; the flight recorder stops.
void Ball_PopUpRandomly(GAME_BALL* ball);

// The rolling terms: a zero term, 10 x T1(height), T2(|speed|), 2 pi.
void Ball_FloorRollTerms(float out[4], float height, float speed);
void Ball_FloorRollForce(float out_force[4], float* out_angle_step, float dt, float ax, float az, float height,
                         const float velocity[4]);
// Caps the horizontal speed (3.7 m/s), the fall (-5 m/s) and the spin
// (1440 deg/s on the floor to 1080 at 0.2 m) of a rolling state (SI).
void Ball_LimitRollingState(BALL_KINEMATIC_STATE* state);
