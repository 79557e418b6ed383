// The hold-input behaviour: after a stoppage a computer-controlled actor
// keeps the stick input it last had for a short random time before its
// other behaviours drive it again, so that the floor does not start moving
// in one frame. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

constexpr float BEHAVIOR_HOLD_INPUT_SHORTEST = 0.01f;

struct BEHAVIOR_HOLD_INPUT_PARAMS {
  float end_time;
  float magnitude;
  int32_t angle;  // 16-bit
};
static_assert(offsetof(BEHAVIOR_HOLD_INPUT_PARAMS, angle) == 8, "hold input word 2");

extern const BEHAVIOR_DESC Behavior_HoldInput;

// Writes the held stick until the end time, then pops and runs the next.
int32_t Behavior_UpdateHoldInput(GAME_ACTOR* actor, void* params);
// For a computer-controlled actor: pushes the hold under a pinned top for
// a time drawn in [shortest, longest] (at least 0.01 s) with the stick the
// actor's stack saved last. Null for any other actor.
BEHAVIOR_ENTRY* Behavior_PushHoldInput(GAME_ACTOR* actor, float shortest, float longest);
