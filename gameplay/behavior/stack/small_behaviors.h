// The short behaviours whose update is a few lines of control writing:
// hold a stick, stand still, wait until a time, request one move, ramp the
// stick, react to the score, settle at a stand spot beside the court, idle
// during dead balls. Each is a row of the catalogue (behavior_rows.h) whose
// update is below; the pushing code fills the parameter words named in the
// views. Every update returns the stack result: 0 stay, 1 pop, 3 pop and run
// the new top.
//
// Releasing the controls clears buttons 0x37 and the stick magnitude of a
// computer-controlled or assisted actor only; stopping sets the stick to 0
// whoever controls the actor. The dead-ball poses name clips by hash in
// their pose tables; a pose that no loaded package holds resolves to none
// and plays nothing. The settle animation is looked up by its hash in the
// gameplay animation group, then in any group. The callbacks that the run
// callback row calls are the entries of BEHAVIOR_CALLBACK_TABLE, which the
// modules that push that row fill. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/multianim/core/behavior_word_types.h"
#include "gameplay/rules/history/move_words_types.h"

struct ANIM_CLIP;
struct ANIM_REF;
struct GAME_ACTOR;

// ------------------------------------------------- parameter views

// RequestMoveAtTime and RequestMoveOnGround read BEHAVIOR_MOVE_WORDS
// (move_words_types.h). RequestMoveOnce reads w0 as the move and w1 as its
// argument.

struct BEHAVIOR_HOLD_STICK_WORDS {  // DefenderHoldStick
  int32_t word0;
  float magnitude;  // w1
  int32_t angle;    // w2, 16-bit
  float end_time;   // w3
};
struct BEHAVIOR_SLOW_STOP_WORDS {  // SlowThenStop
  float stop_time;
  float end_time;
};
struct BEHAVIOR_RAMP_WORDS {  // StickRamp
  float start_time, end_time;
  float start_magnitude, end_magnitude;
  int32_t angle;  // w4
};
struct BEHAVIOR_GAME_TYPE_ANIM_WORDS {  // PlayGameTypeAnim
  int32_t words0[8];
  uint32_t record;  // w8: 0 none
  int32_t kind;     // w9
  int32_t words10[2];
  int32_t started;  // w12
  int32_t words13[2];
  float speed;  // w15
};
// The dead-ball block: w0 end time, w1 mode or phase, w2 the countdown,
// delay or elapsed time, v(4) a point, w8, w9, w10 the argument (the move
// of the hold).
struct BEHAVIOR_DEAD_BALL_WORDS {
  float end_time;
  int32_t phase;
  float timer;
  int32_t word3;
  float point[4];
  int32_t word8;
  int32_t word9;
  int32_t argument;
};
static_assert(offsetof(BEHAVIOR_HOLD_STICK_WORDS, end_time) == 12, "hold stick word 3");
static_assert(offsetof(BEHAVIOR_RAMP_WORDS, angle) == 16, "ramp word 4");
static_assert(offsetof(BEHAVIOR_GAME_TYPE_ANIM_WORDS, record) == 32 && offsetof(BEHAVIOR_GAME_TYPE_ANIM_WORDS, kind) == 36 &&
                  offsetof(BEHAVIOR_GAME_TYPE_ANIM_WORDS, started) == 48 &&
                  offsetof(BEHAVIOR_GAME_TYPE_ANIM_WORDS, speed) == 60,
              "game-type animation words 8, 9, 12 and 15");
static_assert(offsetof(BEHAVIOR_DEAD_BALL_WORDS, timer) == 8 && offsetof(BEHAVIOR_DEAD_BALL_WORDS, point) == 16 &&
                  offsetof(BEHAVIOR_DEAD_BALL_WORDS, argument) == 40,
              "dead-ball words 2, 4 and 10");

// The callbacks of the run-callback row, by index + 1 in word 0.
using BEHAVIOR_CALLBACK = void (*)(GAME_ACTOR* actor, void* params);
constexpr int32_t BEHAVIOR_CALLBACK_COUNT = 1;
extern const BEHAVIOR_CALLBACK BEHAVIOR_CALLBACK_TABLE[BEHAVIOR_CALLBACK_COUNT];

// ------------------------------------------------- updates

int32_t Behavior_UpdateRequestMoveAtTime(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateRequestMoveOnGround(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDefenderHoldStick(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSlowThenStop(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateStandStillUntil(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateRequestMoveOnce(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateRunCallbackOnce(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWaitUntil(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateRequestMove167(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateHintFiveUntilStateChange(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdatePlayGameTypeAnim(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallPause(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallIdle(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallWaitForBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallHoldThenMove(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallWatchBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallWalkToBasket(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallPoseA(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallPoseB(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateHoldBallIdle(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateIdleSetStackBit0(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateIdleClearStackBit0(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateTimedHolderMove17(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateGameTypeIdle(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdatePinnedUntilBallFree(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWaitButton1State8(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateReactToScore(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateFaceAwayFrozen(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateStickRamp(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateJogBackUntilTeamBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateTurnAwayFromStandSpot(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSettleAtStandSpot(GAME_ACTOR* actor, void* params);

// ------------------------------------------------- routines

// The hold's phases: 1 waits until the actor may start the next move, then
// a 2 s countdown; 2 counts down and requests the move; 3 starts over.
void Behavior_StepHoldPhases(GAME_ACTOR* actor, int32_t* phase, float* countdown, int32_t move);
// The entry at (raw draw mod count), resolved on first use; null for an
// empty table or an entry that names no loaded animation.
ANIM_CLIP* Behavior_PickPoseAnim(ANIM_REF* table, int32_t count);
// 1 while a dead-ball pose must wait: the actor is locked outside the
// single-clip state, or acts with an action record of flag bits 12..23
// (12..23 and 30 when bit 30 is set).
int32_t Behavior_IsDeadBallBusy(const GAME_ACTOR* actor);
// The wander point at angle a (degrees) and d feet from the offence's
// basket, turned to the side the offence attacks.
void Behavior_DeadBallWanderPoint(float out[4], float angle_degrees, float distance_feet);
// The dead-ball mark's phases: 1 starts a 2 s timer; 2 counts it down and,
// once it is out and the multi-actor move check accepts, requests the move.
void Behavior_DeadBallMarkStep(float* timer, int32_t move, GAME_ACTOR* actor, int32_t* phase);
// 1 when a bench actor, coach or second coach stands at his adjusted stand
// spot: within 15.24 (fine) or 30.48 cm.
int32_t Behavior_IsAtStandSpot(GAME_ACTOR* actor, int32_t fine);
// Clears the animation lock and plays the clip in the generic single-clip
// state; nothing for a null clip.
void Behavior_PlaySettleAnim(GAME_ACTOR* actor, const ANIM_CLIP* clip, float speed, int32_t loop, float start);
// The pose tables of the dead-ball poses (1 and 4 entries for the first
// pose, 2 and 4 for the second).
struct BEHAVIOR_POSE_TABLES {
  ANIM_REF* holding_a;
  ANIM_REF* free_a;
  ANIM_REF* holding_b;
  ANIM_REF* free_b;
};
const BEHAVIOR_POSE_TABLES& Behavior_GetPoseTables();
