// The ball physics of a gameplay frame: every ball of the list advances in
// fixed sub-steps of 1/128 s (a held ball in one step of the whole time),
// each sub-step handed to the handler of the ball's state
// (ball_handlers.h); around it the ball is kept inside the arena, a stuck
// ball is nudged free, a ball on the floor outside the court is reported,
// the pose shown this frame and the contact blends are recorded, and a
// forecast of the current ball's flight is kept for the AI. The same
// stepping runs in a what-if mode on copies (no events, no rules, states
// written directly). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/physics/ball_physics.h"

struct GAME_ACTOR;
struct GAME_BALL;

constexpr float BALL_SUB_STEP = 1.0f / 128.0f;
constexpr int32_t BALL_IDLE_CALLS = 64;       // handler calls using no time before a nudge
constexpr int32_t BALL_STEP_NUDGE_LIMIT = 4;  // nudges a sub-step gets before its time is spent

// What the ball handlers tell the rules, the court evaluation, the team AI
// and the arena, where those are not yet in the program. Null: nothing is
// told (and contact is allowed).
struct BALL_FRAME_SEAMS {
  void (*Rules_OnBallOutOfBounds)(GAME_BALL* ball, int32_t over_backboard, int32_t side);
  void (*Rules_OnBallThroughHoop)(GAME_BALL* ball, int32_t side);
  void (*Rules_OnBallUpThroughHoop)(GAME_ACTOR* shooter, GAME_BALL* ball);
  int32_t (*Rules_IsBallContactAllowed)(const GAME_BALL* ball);
  void (*CourtEval_OnBallBounce)(GAME_BALL* ball);
  void (*CourtEval_ClearShooterTallies)(GAME_ACTOR* shooter);
  void (*CourtEval_OnBallHitBackboard)(GAME_BALL* ball, const BALL_KINEMATIC_STATE* previous, float speed);
  void (*TeamAI_CheckTouchedBallOutOfBounds)(GAME_BALL* ball, int32_t deflected);
  // A rim event for the arena's baskets: (event 3, side -1 or +1, the
  // ball's velocity in cm/s) at a rim contact and at a dunk's release.
  void (*Arena_OnRimHit)(int32_t event, int32_t side, const float velocity[4]);
  // The bank launch off the board (metres; spin in rad/s): 1 with the
  // launch written into the state; the board point it aims at either way.
  int32_t (*Ball_BuildBankLaunch)(BALL_KINEMATIC_STATE* state, const float start[4], const float target[4],
                                  float time, float spin, float side, float board_point[4]);
  // The shot release: the rules' time of the last shot launch, the online
  // game test (null: offline) and the game mode's override flag word.
  void (*Rules_SetLastShotLaunchTime)(float gameplay_time);
  int32_t (*Online_IsGameInProgress)();
  uint32_t (*GameMode_GetOverrideFlags)();

  // The touches, deflections and steals (ball_touches.h). Null: nothing is
  // called, no draw fires, no dunker is finishing, no interception fits.
  void (*Rules_CallGoaltending)(GAME_ACTOR* toucher, GAME_BALL* ball);
  // 1 while the rules' recorded dunker plays a category-0x16 animation or a
  // finishing move.
  int32_t (*Rules_IsDunkerFinishing)();
  void (*Rules_RecordBlockTouch)(GAME_BALL* ball, GAME_ACTOR* blocker, const float velocity[4], int32_t kind);
  void (*Rules_OnPlayerTouchesBall)(GAME_ACTOR* toucher, GAME_BALL* ball);
  int32_t (*Rules_DrawRefereeCall)(GAME_ACTOR* actor, int32_t kind, float probability);
  void (*Rules_CallShootingFoul)(GAME_ACTOR* fouler, GAME_ACTOR* shooter, int32_t flag);
  // The defender's foul chance of a reach for a held ball.
  float (*Ball_GetStealFoulChance)(GAME_ACTOR* defender);
  void (*CourtEval_OnShotReleased)(GAME_BALL* ball, GAME_ACTOR* shooter);
  void (*CourtEval_OnBallTouchedByActor)(GAME_ACTOR* toucher, GAME_ACTOR* previous_holder, GAME_BALL* ball);
  void (*Ball_PlayTouchedReaction)(GAME_ACTOR* holder);
  void (*Ball_StartStealAction)(GAME_ACTOR* defender, GAME_ACTOR* shooter);
  void (*Audio_PlayActorSound)(uint32_t name_hash, GAME_ACTOR* actor);
  int32_t (*MultiAnim_StartMove6F)(GAME_ACTOR* defender);
};
void Ball_SetFrameSeams(const BALL_FRAME_SEAMS* seams);  // copied; null: all empty
const BALL_FRAME_SEAMS* Ball_GetFrameSeams();

// The arena clamp (1 at load): walls stop the ball; off, a ball past them
// only gets its flags. It also picks the shape mask of the player test.
int32_t Ball_GetArenaClamp();
void Ball_SetArenaClamp(int32_t on);
// The arena box of this frame: the court evaluation's extents, halved
// along z by a half-court game type.
void Ball_GetArenaBounds(float* x_min, float* x_max, float* z_min, float* z_max);

// The ball record and its kinematic state in step: a record position or
// velocity written since the last step goes into the kinematic state, then
// the kinematic state is copied back into the record.
void Ball_TakeRecordWrites(GAME_BALL* ball);
void Ball_MirrorIntoRecord(GAME_BALL* ball);

// The per-frame step of every ball (dt: the clamped, scaled frame time).
void Ball_UpdateAll(float dt);
// The frame time of the last Ball_UpdateAll.
float Ball_GetFrameTime();
// count sub-steps of 1/128 s, or with count 1 one step of time seconds.
void Ball_Step(GAME_BALL* ball, int32_t count, float time, int32_t what_if);
// The orientation q advanced by the angular velocity over tau, normalised.
void Ball_AdvanceOrientation(const GAME_BALL* ball, float tau, float out[4]);

// Where a copy of the ball is after t seconds of what-if stepping; the
// copy's flag word (0x10000: out of bounds on the way).
uint32_t Ball_PeekBallAhead(float out_position[4], const GAME_BALL* ball, float t);
uint32_t Ball_PeekCurrentBallAhead(float out_position[4], float t);

// 1 with more than 128 rim and more than 32 board contacts.
int32_t Ball_IsStuckAtRim(const GAME_BALL* ball);

// The current ball's forecast is the flight recorder (deflection_launch.h):
// its shadow ball stepped ahead in what-if sub-steps, one record per 1/32 s
// in its ring of 96, read against the ball's own position.
void Ball_StartForecast(GAME_BALL* ball);
// A ball in flight (state 3, 4 or 7) whose forecast is not the one running
// gets it started again; any other ball, or one already forecast, nothing.
void Actor_RefreshBallForecast(GAME_BALL* ball);
// The frame's share: the look-ahead budget of records as the frame time
// allows (about dt x 32 + 16, at most three seconds ahead of the ball).
void Ball_AdvanceForecast(GAME_BALL* ball, float dt);
// The recorder's shadow stepped dt further, a record every 1/32 s.
void Ball_AdvanceRecorder(GAME_BALL* ball, float dt);
// The recorded flight t seconds after the ball's present (its own time,
// the carry short of now): the kinematic state with the position and
// velocity interpolated between the records around it, at or past the end
// of the recording the last record; the time and the ball state with it.
// 0 with out zeroed when the recorder does not run for the ball or t < 0.
int32_t Ball_GetRecordedState(BALL_KINEMATIC_STATE* out, float* out_time, const GAME_BALL* ball, float t,
                              int32_t* out_ball_state = nullptr);
// The record of the window [from, to] (seconds after the present) whose
// height is nearest (cm; ties keep the earlier): 1 with its state and its
// time after the present.
int32_t Ball_FindRecordedHeight(BALL_KINEMATIC_STATE* out, float* out_offset, const GAME_BALL* ball, float height,
                                float from, float to);
// 1 while the recorder runs for the ball in a flight state and its
// recorded position now lies within 1 cm of the ball.
int32_t Ball_IsOnRecordedPath(const GAME_BALL* ball);
// The recorded position and velocity at t, or the ball's own.
void Ball_GetRecordedPositionVelocity(float out_position[4], float out_velocity[4], const GAME_BALL* ball, float t);
void Ball_ResetForecast();
// The rebound fields of the ball: the catch-height time (when the falling
// ball comes down to BALL_REBOUND_CATCH_HEIGHT, from the recorded flight or
// else from its height and vertical speed) and, from the recorded flight,
// the landing point under the ball at that time with its time (kind 1).
// For a dead ball or a counted shot a random spot in front of the basket
// that never expires (kind 1). Without a fall ahead in the recorded flight
// the landing time is now (kind 2), so the landing query follows the ball.
// The ball step runs it for a shot or loose ball until kind 1.
constexpr float BALL_REBOUND_CATCH_HEIGHT = 228.6f;
void Ball_PredictRebound(GAME_BALL* ball);
