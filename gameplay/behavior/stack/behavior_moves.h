// The behaviour rows and queries the team coordination uses: the play's
// wait row (the player stands until the play moves him on) and the move-to
// row (its entry keeps the target and the move words: it steers to the
// target at full stick, then pops, or with the wait word set holds the
// spot until popped; the move mode names no steering the words give, so
// the steer bends around the players as the rules' steer does). The ball
// handler is a court query (court_queries.h). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"

extern const BEHAVIOR_DESC Behavior_PlayWait;
extern const BEHAVIOR_DESC Behavior_MoveTo;

int32_t Behavior_UpdatePlayWait(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateMoveTo(GAME_ACTOR* actor, void* params);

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
