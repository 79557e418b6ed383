// The pass launch's call into court evaluation's later work: the
// pass-start bookkeeping of a launched pass (statistics, game events and
// the control hand-over of a started pass). A named entry its code
// installs; empty, a started pass is booked nowhere. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_PASS_RECORD;

struct COURTEVAL_PASS_SEAMS {
  void (*CourtEval_OnPassReleased)(GAME_ACTOR* passer, GAME_ACTOR* receiver, const ANIM_PASS_RECORD* record,
                                   const float catch_point[4], float catch_moment, int32_t a, int32_t b, int32_t c,
                                   int32_t d);
};
void CourtEval_SetPassSeams(const COURTEVAL_PASS_SEAMS* seams);  // copied; null: empty

void CourtEval_OnPassReleased(GAME_ACTOR* passer, GAME_ACTOR* receiver, const ANIM_PASS_RECORD* record,
                              const float catch_point[4], float catch_moment, int32_t a, int32_t b, int32_t c,
                              int32_t d);
