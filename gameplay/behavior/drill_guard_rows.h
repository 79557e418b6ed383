// The drill behaviours that guard: the low-box guard of the ball holder,
// the guard anchored to a drill point while its step lasts and the band
// guard that keeps its distance to the target. Each takes the guard spot
// of court evaluation (context level 3) and follows it through the guard
// movement (guard_movement.h). Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/behavior_stack.h"

struct GAME_ACTOR;

extern const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_LOW;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_ANCHORED;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_BAND;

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
static_assert(offsetof(BEHAVIOR_GUARD_ANCHORED_PARAMS, step) == 24, "anchored guard word 6");
static_assert(offsetof(BEHAVIOR_GUARD_BAND_PARAMS, target) == 40, "band guard word 10");

int32_t Behavior_UpdateDrillGuardLow(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillGuardAnchored(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillGuardBand(GAME_ACTOR* actor, void* params);

// Word 1 = 1 (chases free balls, no box) and its boxed twin (word 1 = 0).
BEHAVIOR_ENTRY* Behavior_PushDrillGuardLow(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillGuardLowBoxed(GAME_ACTOR* actor);
