// The ball as a rigid sphere: its kinematic state, stepped in SI units
// (metres, kg·m/s, rad/s) with centimetre mirrors that gameplay reads, the
// game-start set-up that gives every ball of the list its state, the
// closed-form launch and arrival routines and the deflection off a
// player's body. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/ball_physics_types.h"

struct GAME_BALL;

constexpr float BALL_MASS = 0.6237f;
constexpr float BALL_INVERSE_MASS = 1.6033349f;
constexpr float BALL_INERTIA = 0.00523486f;
constexpr float BALL_INVERSE_INERTIA = 191.02708f;
constexpr float BALL_GRAVITY_SI = 9.26592f;
constexpr float BALL_HALF_GRAVITY_SI = 4.63296f;
constexpr float BALL_REST_HEIGHT = 11.220449f;   // cm: the radius at scale 0.95

// A contact of the ball with a player's body.
struct BALL_CONTACT_SAMPLE {
  float position[4];
  float normal[4];
  float second[4];  // the second contact direction
  float player_velocity[4];
  float time;  // seconds after the source state
  int32_t kind;  // 0..20
};

// The ball radius in centimetres (11.811 x the ball scale).
float Ball_GetRadius();
// The physics mode flag the ball step reads.
int32_t Ball_GetPhysicsMode();
// The ball's kinematic state; null before the physics set-up.
BALL_KINEMATIC_STATE* Ball_GetKinematicState(const GAME_BALL* ball);
// Why the last set-up gave the balls past the tenth no state ("" when it
// gave every ball one).
const char* Ball_GetPhysicsError();

// Every ball of the list gets its kinematic state, at rest on the centre
// spot, the hoop geometry set for the ball scale, the hand records set up
// for the game, and the module's values are set (ball scale, physics mode).
void Ball_SetUpPhysics();
// The game-start reset of the ball physics: the driven objects cleared and
// set up from record 0, the balls' drivers cleared, the set-up, the flight
// recorder off and the body-triangle normals built.
void Ball_ResetPhysics();
// Free the heap parts of the kinematic states (the balls past the tenth
// lose theirs) and of the hand records, each only when present; the second
// form also switches the flight recorder off.
void Ball_FreePhysicsBlocks();
void Ball_FreePhysicsBlocksAndRecorder();

// One step of dt seconds from in into out (out may be in). dt exactly 0
// only refreshes the derived fields; a frozen spin keeps the orientation.
void Ball_Integrate(BALL_KINEMATIC_STATE* out, const BALL_KINEMATIC_STATE* in, float dt, int32_t spin_frozen,
                    int32_t gravity);
// The time after which the ball's centre is at the height (metres): 1 and
// the time, or 0 with the out time untouched.
int32_t Ball_TimeToHeight(const BALL_KINEMATIC_STATE* state, float* out_time, float height);
// Launch velocity (m/s) at a 16-bit angle from one point to another
// (metres) and the flight time. An angle of 0 or less counts as one unit.
void Ball_SolveLaunchVelocity(int32_t angle, const float from[4], const float to[4], float out_velocity[4],
                              float* out_time);
// The velocity that reaches the target (cm) in time seconds, with an
// optional back spin of spin degrees per second about the horizontal axis.
void Ball_LaunchToPoint(BALL_KINEMATIC_STATE* state, const float target[4], float time, float spin,
                        int32_t with_spin);
// Advances source to the sample's time, then sets the position from the
// sample and the velocity (cm/s) and spin (angle units) given.
void Ball_SetState(BALL_KINEMATIC_STATE* state, const BALL_KINEMATIC_STATE* source, const float velocity[4],
                   const float spin[4], const BALL_CONTACT_SAMPLE* sample);
void Ball_SyncFromCentimetres(BALL_KINEMATIC_STATE* state);
void Ball_SyncPositionFromCentimetres(BALL_KINEMATIC_STATE* state);
// The handler of a placed ball (state 0): no motion, handler word 0.
int32_t Ball_StepPlaced(GAME_BALL* ball, BALL_KINEMATIC_STATE* state);
// A ball that hits a player's body: normal n, second direction m, the
// player's velocity u (cm/s), push factor k, friction f, normal term c.
void Ball_DeflectOffPlayer(BALL_KINEMATIC_STATE* state, const float n[4], const float m[4], const float u[4],
                           float k, float f, float c);
void Ball_DeflectFromSample(BALL_KINEMATIC_STATE* state, const BALL_KINEMATIC_STATE* source,
                            const BALL_CONTACT_SAMPLE* sample);
