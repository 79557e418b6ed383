#include "gameplay/teamai/stoppage_substitutions.h"

#include "gameplay/actors/court_substitutions.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/actors/team_possession.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/restart_rules.h"

void TeamAI_UpdateStoppageSubstitutions() {}

void TeamAI_PerformSubstitutions(TEAM_POSSESSION_RECORD* record) {
  if (!record) return;
  TEAM_GAME_RECORD* team = nullptr;
  for (int32_t side = 0; side < 2; ++side)
    if (Player_GetTeamPossessionRecord(side) == record) team = Player_GetTeamGameRecord(side);
  if (!team) return;
  // Entries still pending (a protected shooter's) wait for their own turn:
  // only the filed swaps go through the dead-ball swap.
  PLAYERDATA* kept[5];
  const int32_t kept_count = record->pending_count;
  for (int32_t i = 0; i < 5; ++i) {
    kept[i] = record->pending_in[i];
    record->pending_in[i] = nullptr;
  }
  const int32_t count = record->swap_count < 0 ? 0 : (record->swap_count > 5 ? 5 : record->swap_count);
  for (int32_t i = 0; i < count; ++i) {
    const TEAM_POSSESSION_SWAP& s = record->swaps[i];
    const int32_t slot = Actor_GetCourtSlot(s.actor);
    if (slot >= 1 && slot <= 5 && s.incoming) record->pending_in[slot - 1] = s.incoming;
  }
  record->swap_count = 0;
  Actor_SwapPendingPlayers(team);
  for (int32_t i = 0; i < 5; ++i) record->pending_in[i] = kept[i];
  record->pending_count = kept_count;
}

int32_t TeamAI_ApplySideSubstitutions(TEAM_POSSESSION_RECORD* record, int32_t protect) {
  if (!record) return 0;
  const int32_t swaps = Actor_ApplyPendingSubstitutions(record, protect);
  record->flags &= ~TEAM_POSSESSION_FLAG_SUBS_MARKED;
  if (swaps > 0) {
    Rules_GetRestartWords()->substitution_report = 0;
    TeamAI_PerformSubstitutions(record);
    record->flags &= ~TEAM_POSSESSION_FLAG_SUBS_RUNNING;
  }
  return swaps;
}

void TeamAI_ApplyBothTeamsSubstitutions(int32_t protect) {
  for (int32_t side = 0; side < 2; ++side) TeamAI_ApplySideSubstitutions(Player_GetTeamPossessionRecord(side), protect);
}
