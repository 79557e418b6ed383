// The behaviour rows the transition offence pushes on its players: the lane
// run (the lane's waypoints from the lane table by its kind, then a waiting
// spot outside the lane; the ball-side trail keeps behind the ball), the
// trailer (the ball handler's update), the outlet come-back (to its target,
// then waits) and the rebounder (with the ball the break's decision or up
// the middle, without it trails). A runner holding the ball decides what to
// do with it. Each pops once its side is out of the waiting and early-
// offence phases or the other side holds the ball. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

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
// The trailer's update is the ball handler's (Actor_UpdateTrailer).
constexpr int32_t BEHAVIOR_TRAILER_RUN = 0;
constexpr int32_t BEHAVIOR_TRAILER_WAIT = 1;
struct BEHAVIOR_TRAILER_PARAMS {
  int32_t pass_argument;  // handed to the ball-handler decision
  int32_t mode;           // BEHAVIOR_TRAILER_RUN or _WAIT
  float move_on_time;     // game time after which the target query runs
  float advanced_z;
  float spot[4];          // the target query's spot
  int32_t kind;
  int32_t shifted;        // set once pushed beside the outlet's line
  float target[4];        // from the lane table; z along the attack direction
  int32_t progress;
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
