// The box-score events the game type's hooks post: a code per event (0 a
// made free throw, 1 a made two, 2 a made three, 7..9 the same missed, the
// others the side AI's), kept per side and code for the match, and the
// last one posted as the pending event. The box records themselves are the
// recorders' (box_recorders.h, shot_box_records.h): an event counts in
// neither, so nothing counts twice. Cleared at game start. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t RULES_BOX_SCORE_CODES = 12;

struct RULES_BOX_SCORE_EVENT {
  int32_t code;  // -1 none
  int32_t side;  // 0 home, 1 away
  int32_t court_slot;
  int32_t period;
  float game_clock;
};

// Posts the code for the actor (codes outside 0..11 and actors without a
// side are ignored); it becomes the pending event.
void Rules_RecordBoxScoreEvent(GAME_ACTOR* actor, int32_t code);
// The pending event (code -1 after a clear) and its clear.
const RULES_BOX_SCORE_EVENT* Rules_GetPendingBoxScoreEvent();
void Rules_ClearPendingBoxScoreEvent();
// The side's events of the code this match; 0 outside the ranges.
int32_t Rules_GetBoxScoreEventCount(int32_t side, int32_t code);
void Rules_ResetBoxScoreEvents();
