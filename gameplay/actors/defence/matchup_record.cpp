#include "gameplay/actors/defence/matchup_record.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"

const COURTEVAL_ZONE_SLOT* Actor_GetMatchupRecord(const DEFENCE_COVERAGE* table, const GAME_ACTOR* player) {
  const int32_t slot = player ? Actor_GetCourtSlot(player) : 0;
  return table && slot >= 1 && slot <= 5 ? &table->records[slot - 1] : nullptr;
}
