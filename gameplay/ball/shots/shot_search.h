// A shot is decided before it flies: the release fills the shot record,
// draws the outcome against the shot's chance, simulates the flight on a
// copy of the ball (full what-if physics: rim, board, floor) for a series
// of aim points until one gives the decided outcome, then launches the real
// ball along it with a position correction spread over most of the flight.
// The search is bounded by a fixed budget of simulated sub-steps, the same
// on every machine; an online game runs its 16 attempts unbounded. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/physics/ball_physics.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct BALL_SHOT_RECORD;

// Release flag bits.
constexpr uint32_t BALL_SHOT_FLAG_NEAR_BASKET = 0x01u;
constexpr uint32_t BALL_SHOT_FLAG_UNTARGETED = 0x02u;
constexpr uint32_t BALL_SHOT_FLAG_BANK = 0x04u;
constexpr uint32_t BALL_SHOT_FLAG_THRESHOLD = 0x08u;  // draw against the team's range bag
constexpr uint32_t BALL_SHOT_FLAG_MARKED = 0x10u;
constexpr uint32_t BALL_SHOT_FLAG_MAKE = 0x20u;
constexpr uint32_t BALL_SHOT_FLAG_MISS = 0x40u;

constexpr int32_t BALL_SHOT_ATTEMPTS = 32;
constexpr int32_t BALL_SHOT_ATTEMPTS_ONLINE = 16;
// The offline budget in simulated sub-steps of 1/128 s: past the first the
// next attempt is the last, past the second the search gives up.
constexpr int32_t BALL_SHOT_STEP_BUDGET = 2048;
constexpr int32_t BALL_SHOT_STEP_LIMIT = 4096;
constexpr float BALL_SHOT_MAX_FLIGHT = 10.0f;  // seconds

// The record filled for one shot: release point (the ball's), aim (the
// target, else the attacked hoop), outcome inputs, launch angle, bank and
// spin flags and the search template (a copy of the ball and its state).
void Ball_SetUpShotRecord(GAME_ACTOR* shooter, GAME_BALL* ball, const float target[4], float chance,
                          uint32_t flags);
// The aim kind: 3 (a bank shot) when the release asks for the board.
int32_t Ball_ClassifyShotAim(const BALL_SHOT_RECORD* record);
// One attempt's aim (cm): the hoop plus the outcome class's target,
// closer to the hoop as the fraction grows; the last attempt the nominal aim.
void Ball_ChooseShotAim(float out[4], int32_t* attempt, BALL_SHOT_RECORD* record, int32_t last, float fraction);
// The ball's release point kept out of the hoop column.
void Ball_AdjustReleasePoint(GAME_BALL* ball);

// Sets made and the chance, stores the margin, classifies the aim; the kind.
int32_t Ball_DecideShotOutcome(GAME_ACTOR* shooter, uint32_t flags, float chance);
// The last margin stored and whose it was.
float Ball_GetShotMargin(const GAME_ACTOR* shooter);

int32_t Ball_SearchShotTrajectory(int32_t attempts, const float target[4]);
// Sub-steps the last search simulated.
int32_t Ball_GetSearchSteps();
// The search's sub-step of a simulation ball (1/128 s, what-if); null
// restores the frame step's (the benchmark runs a reference stepper).
using BALL_SHOT_STEPPER = void (*)(GAME_BALL* ball);
void Ball_SetShotSearchStepper(BALL_SHOT_STEPPER stepper);

float Ball_LaunchShot(GAME_BALL* ball, const float target[4]);
int32_t Ball_LaunchDirect(const float target[4], float* time, BALL_KINEMATIC_STATE* state, const float start[4],
                          int32_t angle, int32_t kind, float spin);
int32_t Ball_LaunchBank(float* total_time, float* board_time, BALL_KINEMATIC_STATE* state, const float start[4],
                        const float target[4], int32_t angle, float spin, float side);

// The release: record, decision, search, launch. It does not take the ball
// from its holder: the caller releases it into state 3 first.
void Ball_ReleaseShot(GAME_ACTOR* shooter, GAME_BALL* ball, const float target[4], float chance, uint32_t flags);
void Ball_ReleaseShotSimple(GAME_ACTOR* shooter, GAME_BALL* ball, const float target[4], float chance, int32_t on);
void Ball_ReleaseShotMarked(GAME_ACTOR* shooter, GAME_BALL* ball, const float target[4], float chance, int32_t on);
void Ball_ReleaseShotUntargeted(GAME_ACTOR* shooter, GAME_BALL* ball, float chance, int32_t on);
