/*
 * Adds the frame time to the contest state's clock and advances the state at its full duration, or
 * on a skip press once a skippable state is past its minimum time.
 */
#include "gameplay/courteval/three_point_update.h"

#include "gameplay/contests/three_point_flow.h"

void CourtEval_UpdateThreePointContest(float frame_time) {
  if (!GameType_IsThreePointContest()) return;
  ThreePointFlow* f = GameType_GetThreePointFlow();
  if (f->state < 0 || f->state >= THREE_POINT_STATES) return;
  f->time_in_state += frame_time;
  const ThreePointStateTiming& t = THREE_POINT_STATE_TIMING[f->state];
  if (f->time_in_state >= t.duration) {
    GameType_AdvanceThreePointState();
  } else if (t.skippable && f->time_in_state > t.minimum && GameType_AnyUserPressedSkip()) {
    GameType_AdvanceThreePointState();
  }
}
