/*
 * Keeps one play record for each side in static storage and hands out pointers to it, so callers
 * change the shared record directly and a reset clears it under pointers already held.
 */
#include "gameplay/courteval/offence/play_record.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"

namespace play_record_local {
COURTEVAL_PLAY_RECORD records[2] = {};
}  // namespace play_record_local

COURTEVAL_PLAY_RECORD* CourtEval_GetPlayRecord(int32_t side) {
  return side == 0 || side == 1 ? &play_record_local::records[side] : nullptr;
}

COURTEVAL_PLAY_RECORD* CourtEval_GetActorPlayRecord(const GAME_ACTOR* actor) {
  return actor && actor->team ? CourtEval_GetPlayRecord(actor->team->side_index) : nullptr;
}

void CourtEval_ResetPlayRecords() {
  for (COURTEVAL_PLAY_RECORD& r : play_record_local::records) r = COURTEVAL_PLAY_RECORD{};
}
