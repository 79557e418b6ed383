// The actor core's words a change of possession writes: the steal flag the
// steal handler raises and the two post-change values it turns into, and
// the re-plan request of the team decisions; beside them the per-side
// period-end words (home, away: 0..6, 0 off) the period-end code writes,
// 0 until it does. The per-frame pass that
// recomputes both teams' choices on a request is not written yet, so the
// request stays raised until someone clears it. Main thread only.
#pragma once
#include <cstdint>

struct ACTOR_POSSESSION_VALUES {
  int32_t steal_flag;
  float post_change[2];
  int32_t replan_request;
  int32_t period_end_words[2];
};

ACTOR_POSSESSION_VALUES* Actor_GetPossessionValues();
// Game start: every word 0.
void Actor_ResetPossessionValues();
void Actor_RaiseReplanRequest();
// The steal flag becomes the first value (0.2 when raised, else 0) and is
// cleared; the second value 0.
void Actor_SetPostChangeValues();
