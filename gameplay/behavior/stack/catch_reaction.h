// The reaction timer a catch gives the receiver: the first of his stack's
// per-player floats (reaction_time), the time before which he makes no
// offensive decision with the ball; and the module's last-catch record,
// which every catch clears (the catch bookkeeping that fills it is not
// built, so it stays clear). The record is cleared at the game start.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// For an on-court receiver: now + the four-point curve at rating 11 (the
// slower table while the team's court-evaluation state has flag bit 4).
// The last-catch record is cleared for every catch. Always 0.
int32_t Behavior_SetCatchReactionTimer(GAME_BALL* ball, GAME_ACTOR* receiver);

struct BEHAVIOR_LAST_CATCH {
  GAME_BALL* ball;
  GAME_ACTOR* receiver;
  float time;
};
BEHAVIOR_LAST_CATCH* Behavior_GetLastCatch();
