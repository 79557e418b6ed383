/*
 * Keeps one situation record per team in static storage and hands out pointers into it, so what a
 * caller writes stays there until the reset value-initialises both records.
 */
#include "gameplay/courteval/offence/situation_record.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"

namespace situation_record_local {
COURTEVAL_SITUATION records[2] = {};
}  // namespace situation_record_local

COURTEVAL_SITUATION* CourtEval_GetSituationRecord(const GAME_ACTOR* actor) {
  const int32_t side = actor && actor->team && actor->team == Player_GetTeamGameRecord(1) ? 1 : 0;
  return &situation_record_local::records[side];
}

void CourtEval_ResetSituationRecords() {
  for (COURTEVAL_SITUATION& r : situation_record_local::records) r = COURTEVAL_SITUATION{};
}
