// The behaviour rows of the defence that the actor core looks for on a
// stack: guarding a post player, helping, closing out on a shooter,
// contesting a shot and diving to save a ball. Their movement belongs to the
// player AI, which does not run them yet: each entry keeps its parameters
// and stays until something pops it. Main thread only.
#pragma once

#include "gameplay/behavior/stack/behavior_stack.h"

extern const BEHAVIOR_DESC Behavior_DefendPost;
extern const BEHAVIOR_DESC Behavior_Help;
extern const BEHAVIOR_DESC Behavior_CloseOut;
extern const BEHAVIOR_DESC Behavior_ContestShotRow;
extern const BEHAVIOR_DESC Behavior_SaveBall;

// The help row's block: the stop flag the actor core sets to release it.
struct BEHAVIOR_HELP_PARAMS {
  int32_t stop;
};
// The pull rows' block: the actor pulled toward the target and the pull
// strength (centimetres).
struct BEHAVIOR_PULL_PARAMS {
  BEHAVIOR_ACTOR_REF actor;
  BEHAVIOR_ACTOR_REF target;
  float strength;
};
