// The drill behaviours that guard: the low-box guard of the ball holder,
// the guard anchored to a drill point while its step lasts and the band
// guard that keeps its distance to the target, and the one-on-one guards of
// the opponent: the contest guard that stands on the opponent's line to the
// basket and jumps at his shot, the plain ball guard and the deny that
// keeps between the ball and the opponent. The first three
// take the guard spot of court evaluation (context level 3), the one-on-one
// guards its defender spot; all follow it through the guard movement
// (guard_movement.h). Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

extern const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_LOW;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_ANCHORED;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_BAND;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_CONTEST;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_BALL;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_DENY;

// The deny: the spot's distance from the opponent toward the ball, and how
// near the opponent the guard takes the ball's line instead.
constexpr float BEHAVIOR_DENY_SPOT = 91.44f;
constexpr float BEHAVIOR_DENY_NEAR = 121.92f;

// The contest guard's least distance from the opponent along his line to
// the basket, and the jump it requests at his shot.
constexpr float BEHAVIOR_CONTEST_LINE_MIN = 60.96f;
constexpr int32_t BEHAVIOR_CONTEST_JUMP_MOVE = 112;

// The low box: x within 243.84 of the lane's middle, z x the attack
// direction within [1005.84, 1432.56].
constexpr float BEHAVIOR_LOW_BOX_X = 243.84f;
constexpr float BEHAVIOR_LOW_BOX_NEAR = 1005.84f;
constexpr float BEHAVIOR_LOW_BOX_FAR = 1432.56f;

struct BEHAVIOR_GUARD_LOW_PARAMS {
  int32_t word0;
  int32_t free;    // word 1: 1 chases free balls and leaves the box
  float distance;  // word 2
};
struct BEHAVIOR_GUARD_ANCHORED_PARAMS {
  float anchor[4];            // words 0-3
  BEHAVIOR_ACTOR_REF target;  // word 4
  float distance;             // word 5
  int32_t step;               // word 6
};
struct BEHAVIOR_GUARD_BAND_PARAMS {
  int32_t words0[2];
  float band;  // word 2: the wanted distance to the target
  float distance;  // word 3
  int32_t words4[6];
  BEHAVIOR_ACTOR_REF target;  // word 10
};
struct BEHAVIOR_GUARD_ONE_PARAMS {
  float distance;  // word 0: the guard movement's distance to the spot
};
static_assert(offsetof(BEHAVIOR_GUARD_ANCHORED_PARAMS, step) == 24, "anchored guard word 6");
static_assert(offsetof(BEHAVIOR_GUARD_BAND_PARAMS, target) == 40, "band guard word 10");

int32_t Behavior_UpdateDrillGuardLow(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillGuardAnchored(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillGuardBand(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillGuardContest(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillGuardBall(GAME_ACTOR* actor, void* params);
// Ends with the ball in the guard's hands. A pass (5, 6) hands the point of
// the ball-opponent segment nearest the guard to the close on a driver; a
// shot (3, 4) pushes the drill rebound; a dead or loose ball (0, 2, 7, 8) is
// chased; a held ball (1) is denied from the spot 91.44 cm from the
// opponent toward it (the ball's line to it once within 121.92 cm of the
// opponent), tracked in a hurry.
int32_t Behavior_UpdateDrillDeny(GAME_ACTOR* actor, void* params);

// Word 1 = 1 (chases free balls, no box) and its boxed twin (word 1 = 0).
BEHAVIOR_ENTRY* Behavior_PushDrillGuardLow(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillGuardLowBoxed(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillGuard(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillGuardBall(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillDeny(GAME_ACTOR* actor);
