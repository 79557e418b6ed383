#include "gameplay/courteval/defence/help_entries.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"

namespace help_entries_local {
COURTEVAL_HELP_ENTRY entries[COURTEVAL_HELP_ENTRIES];
COURTEVAL_DEFENCE_RECORD defence[2];
}  // namespace help_entries_local

COURTEVAL_HELP_ENTRY* CourtEval_GetHelpEntry(const GAME_ACTOR* actor) {
  const PLAYER_ACTOR* p = Actor_AsPlayer(actor);
  if (!p || p->pool_index < 0 || p->pool_index >= COURTEVAL_HELP_ENTRIES) return nullptr;
  return &help_entries_local::entries[p->pool_index];
}

COURTEVAL_DEFENCE_RECORD* CourtEval_GetDefenceRecord(const TEAM_GAME_RECORD* team) {
  if (!team || (team->side_index != 0 && team->side_index != 1)) return nullptr;
  return &help_entries_local::defence[team->side_index];
}

void CourtEval_ResetHelpEntries() {
  for (COURTEVAL_HELP_ENTRY& e : help_entries_local::entries) e = COURTEVAL_HELP_ENTRY{};
  for (COURTEVAL_DEFENCE_RECORD& d : help_entries_local::defence) d = COURTEVAL_DEFENCE_RECORD{};
}
