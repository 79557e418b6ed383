// The behaviour rows and queries the team coordination uses before the
// player AI's own movement exists: the play's wait row and the move-to row
// (its entry keeps the target and the move words; no movement code runs it
// yet, so it stays until popped). The ball handler is a court query
// (court_queries.h). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/court_queries.h"

extern const BEHAVIOR_DESC Behavior_PlayWait;
extern const BEHAVIOR_DESC Behavior_MoveTo;

struct BEHAVIOR_MOVE_TO_PARAMS {
  float target[4];
  int32_t mode;
  int32_t wait;
  int32_t word;
};

// The new entry, or null (full stack, null actor).
BEHAVIOR_ENTRY* Behavior_PushMoveTo(GAME_ACTOR* actor, const float target[4], int32_t mode, int32_t wait,
                                    int32_t word);
// 1 when the stack holds exactly one entry and it is the play's wait row.
int32_t Behavior_IsOnlyWaitRow(GAME_ACTOR* actor);
