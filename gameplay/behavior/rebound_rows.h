// The behaviour rows the crash roles and the formation spots push: the
// rebound run (crashing or not), the default rebound, the wait for a
// rebound, the safety spots, the free roam and the go-to and hold spot
// rows. Their movement belongs to the player AI, which does not run them
// yet: each entry keeps its parameters and stays until something pops it;
// the rebound run ends itself once anyone holds the ball.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/behavior_stack.h"

extern const BEHAVIOR_DESC Behavior_Rebound;
extern const BEHAVIOR_DESC Behavior_DefaultRebound;
extern const BEHAVIOR_DESC Behavior_ReboundWait;
extern const BEHAVIOR_DESC Behavior_Safety;
extern const BEHAVIOR_DESC Behavior_FreeRoam;
extern const BEHAVIOR_DESC Behavior_GoToSpot;
extern const BEHAVIOR_DESC Behavior_HoldSpot;

struct BEHAVIOR_REBOUND_PARAMS {
  int32_t crash;  // 1 crash the boards, 0 get back
};
struct BEHAVIOR_SAFETY_PARAMS {
  int32_t position;  // 0..2, 2 the deepest
};
struct BEHAVIOR_FREE_ROAM_PARAMS {
  float side;            // +1 or -1
  float rest[4];         // rest orientation
  int32_t index;         // formation spot index
  float timers[2];
};
struct BEHAVIOR_SPOT_PARAMS {
  int32_t index;  // formation spot index
  int32_t spot;   // spot number 1..4
  float side;     // +1 or -1
};
