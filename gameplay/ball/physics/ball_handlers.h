// The ball state handlers: one sub-step of a held, rolling, shot or flying
// ball from its kinematic state into next (a scratch copy of it). dt comes
// in as the time offered and goes out as the time used (a contact cuts
// it); the result is non-zero when a contact happened. In what-if mode no
// event, rule, AI or arena call is made and states are written directly.
// Main thread only.
#pragma once
#include <cstdint>

struct BALL_KINEMATIC_STATE;
struct GAME_BALL;

using BALL_STATE_HANDLER = int32_t (*)(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if);

constexpr float BALL_ROLL_SPEED = 33.02f;          // cm/s: a slower bounce starts rolling
constexpr float BALL_SHOT_OVER_HEIGHT = 248.539f;  // cm, falling
constexpr float BALL_LOOSE_HEIGHT = 213.36f;       // a shot over becomes loose below it
constexpr float BALL_SHOT_TARGET_HEIGHT = 288.956726f;
constexpr float BALL_TEAR_DISTANCE_SQ = 8361.274f;  // (91.44 cm)²

// The handler of the ball state (0..9); null for a state without one.
BALL_STATE_HANDLER Ball_GetStateHandler(int32_t state);

int32_t Ball_StepAtRest(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if);
int32_t Ball_StepHeld(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if);
int32_t Ball_StepRolling(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if);
int32_t Ball_StepShot(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if);
int32_t Ball_StepShotOver(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if);
int32_t Ball_StepFreeFlight(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if);
int32_t Ball_StepDeadBall(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if);

// The held ball's place in its holder's hands into next: the ball point of
// the clip the holder plays, kept as the pose relative to his root and
// facing; without a clip that pose is carried along with him.
void Ball_PlaceInHands(GAME_BALL* ball, BALL_KINEMATIC_STATE* next);
// The hand pose a catch blends toward, into the late contact slot.
void Ball_RecordCatchPose(GAME_BALL* ball);

// The ball's state, ending a shot in flight (state 3) that goes to any
// state but 9 through the rules first.
void Ball_SetState(GAME_BALL* ball, int32_t state);
// The dead ball's motion sub-step in the net (kinematic state in and out);
// bit 1 when it touched the rim.
int32_t Ball_StepDeadMotion(GAME_BALL* ball, float position[4]);
