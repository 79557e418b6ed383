// The group moment's behaviour: each participant of a moment gets the
// moment row pushed with the moment's end time; the row holds the player
// until that time and then pops itself. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct TEAMAI_GROUP_CANDIDATE;

struct BEHAVIOR_GROUP_MOMENT_PARAMS {
  float end_time;  // game time
};

extern const BEHAVIOR_DESC Behavior_GroupMoment;

// Pushes the moment row on every participant for the duration (2 s when
// negative); 1 when it was pushed on at least one, 0 for an empty group.
int32_t Behavior_StartGroupMoment(const TEAMAI_GROUP_CANDIDATE* participants, float duration);
