/*
 * Counts posted events in a side-by-code table and keeps the latest one, stamped with court slot,
 * period and game clock, in a single pending slot. A new post overwrites a pending event nobody
 * has read, though its count stays. Clearing the pending event leaves the counts alone; the reset
 * clears both.
 */
#include "gameplay/rules/stats/box_score_events.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"

namespace box_score_events_local {
RULES_BOX_SCORE_EVENT pending{-1, 0, 0, 0, 0.0f};
int32_t counts[2][RULES_BOX_SCORE_CODES] = {};
}  // namespace box_score_events_local

namespace BSE = box_score_events_local;

void Rules_RecordBoxScoreEvent(GAME_ACTOR* actor, int32_t code) {
  if (!actor || !actor->team || code < 0 || code >= RULES_BOX_SCORE_CODES) return;
  // The mask keeps the table index at 0 or 1 whatever side_index holds.
  const int32_t side = actor->team->side_index & 1;
  ++BSE::counts[side][code];
  BSE::pending = RULES_BOX_SCORE_EVENT{code, side, Actor_GetCourtSlot(actor), Rules_GetState()->period,
                                      Rules_GetGameClock()};
}

const RULES_BOX_SCORE_EVENT* Rules_GetPendingBoxScoreEvent() { return &BSE::pending; }
void Rules_ClearPendingBoxScoreEvent() { BSE::pending = RULES_BOX_SCORE_EVENT{-1, 0, 0, 0, 0.0f}; }

int32_t Rules_GetBoxScoreEventCount(int32_t side, int32_t code) {
  if (side < 0 || side > 1 || code < 0 || code >= RULES_BOX_SCORE_CODES) return 0;
  return BSE::counts[side][code];
}

void Rules_ResetBoxScoreEvents() {
  Rules_ClearPendingBoxScoreEvent();
  for (auto& side : BSE::counts)
    for (int32_t& n : side) n = 0;
}
