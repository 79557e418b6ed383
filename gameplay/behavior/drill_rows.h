// The drill behaviours that move a computer player through a drill: the
// walk to a drill point with its stuck check (BEHAVIOR_DRILL_GO_TO), which
// the other drill rows push as their route steps, the wait for the ball and
// the walk to the drill's spot. They read the current drill record
// (gameplay/gametype/drill_record.h) and the current ball. Draws come from
// the game generator. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/behavior_stack.h"

struct GAME_ACTOR;

extern const BEHAVIOR_DESC BEHAVIOR_DRILL_GO_TO;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_WAIT_FOR_BALL;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_TO_DRILL_SPOT;

// Flag bits of the walk: no slow-down near the target, give up after 3 s.
constexpr uint32_t BEHAVIOR_DRILL_NO_SLOWDOWN = 1u << 0;
constexpr uint32_t BEHAVIOR_DRILL_GIVE_UP = 1u << 1;
// The walk's stick once it follows a drill step.
constexpr float BEHAVIOR_DRILL_STEP_SPEED = 0.9f;
constexpr float BEHAVIOR_DRILL_STUCK_DISTANCE = 15.24f;
constexpr float BEHAVIOR_DRILL_SLOW_DISTANCE = 365.76f;

struct BEHAVIOR_DRILL_GO_TO_PARAMS {
  float target[4];     // words 0-3
  float sample[4];     // words 4-7: the actor's last sampled position
  uint32_t flags;      // word 8
  float tolerance;     // word 9: cm, negative the default
  int32_t step;        // word 10: the drill step to follow, -1 none
  float interval;      // word 11: the stuck check interval (s), 0 none
  float next_check;    // word 12
  float start_time;    // word 13
};
static_assert(offsetof(BEHAVIOR_DRILL_GO_TO_PARAMS, flags) == 32 &&
                  offsetof(BEHAVIOR_DRILL_GO_TO_PARAMS, start_time) == 52,
              "drill walk words 8 and 13");

int32_t Behavior_UpdateDrillGoTo(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillWaitForBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillToDrillSpot(GAME_ACTOR* actor, void* params);

// The walk to the point: the sample is the actor's position, the first
// check one interval on (no check with an interval of 0 or less).
BEHAVIOR_ENTRY* Behavior_PushDrillGoTo(GAME_ACTOR* actor, const float point[4], uint32_t flags, float tolerance,
                                       int32_t step, float interval);
BEHAVIOR_ENTRY* Behavior_PushDrillWait(GAME_ACTOR* actor);
