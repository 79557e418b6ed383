// The behaviour rows the crash roles and the formation spots push: the
// rebound run of the shooting side (crashing the glass or getting back on
// defence), the default rebound of an undecided player, the wait for a
// rebound, the safety spots, the free roam and the go-to and hold spot
// rows.
//
// While the shot is up a crasher heads for the glass, a spot 152.4 cm off
// the attacked basket on his side of it; once the ball comes down (below
// 304.8 cm and falling, or his rebound delay after the shot has passed)
// the two crashers nearest the ball's landing point go to it (76.2 cm
// short of it when it barely moves), and he goes up for a ball dropping
// near him. An undecided player keeps to a ring 304.8 to 487.68 cm off the
// basket and goes for the landing point only when it comes down within
// 182.88 cm of him. With the ball loose after the rim both go after it.
// A player getting back runs to a spot 548.64 cm in front of the basket
// his side defends; a safety stays back between the ball and that basket,
// 701.04, 914.4 or 1188.72 cm from the attacked basket by his position.
// Each of these rows ends once anyone holds the ball, the ball is dead or
// passed, or play stops; the row beneath (or the default) takes the player
// on. A player in a reaction (a basket's, a whistle's) stands in it and
// the row waits until it is over. No target lies less than 152.4 cm inside
// the lines.
//
// The wait, free roam and spot rows keep their parameters and stay until
// something pops them. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

extern const BEHAVIOR_DESC Behavior_Rebound;
extern const BEHAVIOR_DESC Behavior_DefaultRebound;
extern const BEHAVIOR_DESC Behavior_ReboundWait;
extern const BEHAVIOR_DESC Behavior_Safety;
extern const BEHAVIOR_DESC Behavior_FreeRoam;
extern const BEHAVIOR_DESC Behavior_GoToSpot;
extern const BEHAVIOR_DESC Behavior_HoldSpot;

struct BEHAVIOR_REBOUND_PARAMS {
  int32_t crash;     // 1 crash the boards, 0 get back
  float shot_start;  // the time the shot went up; -1 until seen
  int32_t going;     // going for the ball
};
struct BEHAVIOR_DEFAULT_REBOUND_PARAMS {
  float shot_start;  // the time the shot went up; -1 until seen
};
// The rebound run (crash 1 or 0) and the default rebound pushed with their
// words set; null without a stack.
BEHAVIOR_ENTRY* Behavior_PushReboundRun(GAME_ACTOR* actor, int32_t crash);
BEHAVIOR_ENTRY* Behavior_PushDefaultRebound(GAME_ACTOR* actor);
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

// The crash spot's distance off the attacked basket; the most crashers of
// a side that go for the landing point at once.
constexpr float BEHAVIOR_CRASH_SPOT = 152.4f;
constexpr int32_t BEHAVIOR_CRASH_GOING = 2;
constexpr float BEHAVIOR_GET_BACK_DEPTH = 548.64f;
extern const float BEHAVIOR_SAFETY_DEPTH[3];

int32_t Behavior_UpdateCrashRebound(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDefaultRebound(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSafety(GAME_ACTOR* actor, void* params);
