#include "gameplay/teamai/stoppage_substitutions.h"

#include "gameplay/actors/court_substitutions.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/actors/team_coach_record.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/restart_rules.h"

void TeamAI_UpdateStoppageSubstitutions() {}

void TeamAI_PerformSubstitutions(TeamCoachRecord* record) {
  if (!record) return;
  TEAM_GAME_RECORD* team = nullptr;
  for (int32_t side = 0; side < 2; ++side)
    if (Player_GetTeamCoachRecord(side) == record) team = Player_GetTeamGameRecord(side);
  if (!team) return;
  // Entries still pending (a protected shooter's) wait for their own turn:
  // only the filed swaps go through the dead-ball swap.
  PLAYERDATA* kept[5];
  const int32_t kept_count = record->request_count;
  for (int32_t i = 0; i < 5; ++i) {
    kept[i] = record->requested[i];
    record->requested[i] = nullptr;
  }
  const int32_t count = record->pair_count < 0 ? 0 : (record->pair_count > 5 ? 5 : record->pair_count);
  for (int32_t i = 0; i < count; ++i) {
    const TEAM_COACH_PAIR& s = record->pairs[i];
    const int32_t slot = Actor_GetCourtSlot(s.leaving);
    if (slot >= 1 && slot <= 5 && s.entering) record->requested[slot - 1] = s.entering;
  }
  record->pair_count = 0;
  Actor_SwapPendingPlayers(team);
  for (int32_t i = 0; i < 5; ++i) record->requested[i] = kept[i];
  record->request_count = kept_count;
}

int32_t TeamAI_ApplySideSubstitutions(TeamCoachRecord* record, int32_t protect) {
  if (!record) return 0;
  const int32_t swaps = Actor_ApplyPendingSubstitutions(record, protect);
  record->substitution_flags &= ~TEAM_COACH_SUB_REQUEST;
  if (swaps > 0) {
    Rules_GetRestartWords()->substitution_report = 0;
    TeamAI_PerformSubstitutions(record);
    record->substitution_flags &= ~TEAM_COACH_SUB_EXECUTE;
  }
  return swaps;
}

void TeamAI_ApplyBothTeamsSubstitutions(int32_t protect) {
  for (int32_t side = 0; side < 2; ++side) TeamAI_ApplySideSubstitutions(Player_GetTeamCoachRecord(side), protect);
}
