// The behaviour rows and queries the team coordination uses before the
// player AI's own movement exists: the play's wait row, the move-to row
// (its entry keeps the target and the move words; no movement code runs it
// yet, so it stays until popped) and the ball handler. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/behavior_stack.h"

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
// The player holding the current ball (the ball physics tracks no pass in
// flight yet);
// null while the local variant 2 mode holds.
GAME_ACTOR* Actor_GetBallHandler();
