// Calls of the move decisions and the pass launch into court evaluation's
// later work: the pass-start bookkeeping of a launched pass (statistics,
// game events and the control hand-over of a started pass) and the
// contest measure of a decision. Named entries its code installs; empty, a
// started pass is booked nowhere and every contest value is 0. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MOVE_DECISION;
struct ANIM_PASS_RECORD;

struct COURTEVAL_PASS_SEAMS {
  void (*CourtEval_OnPassReleased)(GAME_ACTOR* passer, GAME_ACTOR* receiver, const ANIM_PASS_RECORD* record,
                                   const float catch_point[4], float catch_moment, int32_t a, int32_t b, int32_t c,
                                   int32_t d);
  // The contest measure of the player's decision; fills its words.
  float (*CourtEval_MeasureContest)(MOVE_DECISION* record, GAME_ACTOR* player);
};
void CourtEval_SetPassSeams(const COURTEVAL_PASS_SEAMS* seams);  // copied; null: empty

void CourtEval_OnPassReleased(GAME_ACTOR* passer, GAME_ACTOR* receiver, const ANIM_PASS_RECORD* record,
                              const float catch_point[4], float catch_moment, int32_t a, int32_t b, int32_t c,
                              int32_t d);
float CourtEval_MeasureContest(MOVE_DECISION* record, GAME_ACTOR* player);
