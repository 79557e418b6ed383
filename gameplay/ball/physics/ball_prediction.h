// Where a ball will be after a time, or when it reaches a height: cheap
// closed-form predictions on a copy of its kinematic state, the flight
// under gravity with at most the floor as an obstacle and rolling in 0.1 s
// steps. The exact look-ahead with every contact is Ball_PeekBallAhead
// (ball_frame.h). Nothing here changes the ball. Main thread only.
#pragma once
#include <cstdint>

struct BALL_KINEMATIC_STATE;
struct GAME_BALL;

constexpr float BALL_PREDICT_ROLL_STEP = 0.1f;

// The position (cm) and, when asked, the velocity (cm/s) t seconds ahead:
// held and resting balls stay, rolling ones roll, the rest fly (one floor
// bounce at a time). Always writes the position (the origin without a
// ball); returns 1 with a ball.
int32_t Ball_PredictState(const GAME_BALL* ball, float out_position[4], float t, float out_velocity[4] = nullptr);
// The current ball t seconds ahead, its own flight stepped in 1/128 s steps
// (gravity on, spin kept), without contacts: the camera's look-ahead. A
// ball without a kinematic state stays. 0 (and the origin) without a ball.
int32_t Ball_PredictPosition(float out_position[4], float t);
// 1 when the ball reaches the floor within t: the position after t of
// flight, one floor bounce allowed.
int32_t Ball_PredictPositionWithBounce(float out_position[4], const BALL_KINEMATIC_STATE* state, float t);
// Seconds until the ball is at the height (cm, at least its radius), one
// floor bounce allowed, the answer nearest the expected time.
float Ball_PredictTimeToHeight(const BALL_KINEMATIC_STATE* state, float height, float expected_time);
// Seconds until the ball is at max(height, radius) without a bounce: the
// later root when descending only, else the one nearer the expected time;
// above the arc, the time to its top.
float Ball_TimeToHeight(const BALL_KINEMATIC_STATE* state, int32_t descending_only, float height,
                        float expected_time);
// 1 when the ball reaches the floor: the time to the contact and next, the
// state just after the bounce.
int32_t Ball_SolveFloorBounce(BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* state, float* time);
