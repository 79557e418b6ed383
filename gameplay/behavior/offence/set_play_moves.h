// Drill and set-play movement: the updates of six rows the drill and
// set-play launchers push (a pass to a cone partner once the lane is clear,
// a shuttle across a drill line, a short burst off the basket, a cut to an
// open spot after a team-mate's move, an empty hold and the post-up hold)
// and the post-up steering step two post-up behaviours share. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

struct BEHAVIOR_CONE_PASS_PARAMS {
  BEHAVIOR_ACTOR_REF target;  // w0
  float earliest;             // w1: now + 1.5 at push
  float forced;               // w2: now + 3.5 at push
};
struct BEHAVIOR_TIMED_VALUE_PARAMS {
  int32_t value;  // w0, not read
  float line_z;   // w1
  float start;    // w2
};
struct BEHAVIOR_TURN_OFF_BASKET_PARAMS {
  int32_t heading;  // w0
  float elapsed;    // w1
};
struct BEHAVIOR_NEAREST_MATE_CUT_PARAMS {
  BEHAVIOR_ACTOR_REF followed;  // w0
  int32_t leave_after_test;     // w1
  int32_t test_done;            // w2
  float start;                  // w3
};
struct BEHAVIOR_POST_UP_HOLD_PARAMS {
  int32_t w0, w1;
  float start;   // w2: 0 at push, stamped by the first update
  int32_t w3, w4;
  int32_t spacing_done;  // w5: the steering step's spacing test ran
};

int32_t Behavior_UpdateDrillConePass(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillTimedValue(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateTurnOffBasketAngle(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateNearestMateCut(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateNearestMateHold(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdatePostUpHold(GAME_ACTOR* actor, void* params);

// One post-up steering step: move 53 toward the basket the actor's team
// attacks; sideways 80 degrees at 0.41 deep in the attacking half (beyond
// 1219.2 along the court, not at it); else around the nearest team-mate
// standing more than 53.34 off the line to the basket (tested once, word
// 5), else toward the point 1219.2 along the court.
void Behavior_PostUpSteer(GAME_ACTOR* actor, void* params);
