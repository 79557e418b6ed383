// The behaviour rows the transition offence pushes on its players: the lane
// run, the trailer, the outlet come-back and the rebounder. Their movement
// belongs to the player AI, which does not run them yet: each entry keeps
// its parameters and stays until something pops it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/behavior_stack.h"

extern const BEHAVIOR_DESC Behavior_RunLane;
extern const BEHAVIOR_DESC Behavior_RunTrailer;
extern const BEHAVIOR_DESC Behavior_ComeBackForOutlet;
extern const BEHAVIOR_DESC Behavior_RunRebounder;

struct BEHAVIOR_LANE_POINT {
  float x;
  float z;
};
struct BEHAVIOR_LANE_PARAMS {
  int32_t kind;  // lane kind 0..3
  BEHAVIOR_LANE_POINT path[3];
  int32_t progress;
};
struct BEHAVIOR_TRAILER_PARAMS {
  float target[4];  // z along the attack direction
};
struct BEHAVIOR_OUTLET_PARAMS {
  float target_x;
  float target_z;
  int32_t word;
  int32_t flag;
  int32_t word2;
};

// The start of a possession: the player waits until its start time.
extern const BEHAVIOR_DESC Behavior_DelayedStart;
struct BEHAVIOR_DELAYED_START_PARAMS {
  float start_time;
  float next_check;
};

// A pause: the player waits until the game time passes `until`.
extern const BEHAVIOR_DESC Behavior_Pause;
struct BEHAVIOR_PAUSE_PARAMS {
  float until;
};

// The post-up: a called post-up moves it to phase 2 with its kind's spot.
extern const BEHAVIOR_DESC Behavior_PostUp;
constexpr int32_t BEHAVIOR_POST_UP_KINDS = 4;
struct BEHAVIOR_POST_UP_PARAMS {
  int32_t phase;
  int32_t kind;
  float target[4];
  float timer;
};
// The spot by kind; the player AI's data, which ships none yet.
extern const float Behavior_PostUpSpots[BEHAVIOR_POST_UP_KINDS][4];
