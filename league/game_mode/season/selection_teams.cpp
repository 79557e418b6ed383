#include "league/game_mode/season/selection_teams.h"

#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/player_scores.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"

namespace selection_teams_local {

GAMEMODE_SELECTION_SERVICES services = {};

constexpr RECORD_FIELD kYearsInLeague = {116, 14, 5, 0};
constexpr RECORD_FIELD kField52Bits11 = {52, 11, 3, 0};
constexpr RECORD_FIELD kField52Bits15 = {52, 15, 2, 0};
constexpr int32_t kMaxListed = 20;

// For each slot position, the other positions that may fill it, in order.
constexpr int32_t kFallback[5][4] = {{1, 2, 3, 4}, {0, 2, 3, 4}, {3, 4, 1, 0}, {4, 2, 1, 0}, {3, 2, 1, 0}};
constexpr int32_t kTeamOrder[GAMEMODE_TEAM_ORDER_COUNT] = {29, 0,  17, 26, 12, 28, 20, 6, 13, 19, 10, 7, 21, 22, 3,
                                                           1,  2,  9,  5,  23, 25, 27, 18, 8, 11, 24, 16, 14, 15, 4};

int32_t Listed(const TEAMDATA* team) { return team->player_count < kMaxListed ? team->player_count : kMaxListed; }

// A stored position of 5..7 counts as a centre.
int32_t Position(const PLAYERDATA* p) {
  const int32_t position = RosterRecord_ReadField(p, PLAYERDATA_POSITION);
  return position < 5 ? position : 4;
}

bool IsUsed(const PLAYERDATA* p, PLAYERDATA* const* used, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (used[i] == p) return true;
  return false;
}

// The first unused candidate of a position, or null.
PLAYERDATA* FirstUnused(int32_t position, PLAYERDATA* const* candidates, int32_t candidate_count,
                        PLAYERDATA* const* used, int32_t used_count) {
  for (int32_t i = 0; i < candidate_count; ++i) {
    PLAYERDATA* c = candidates[i];
    if (c && Position(c) == position && !IsUsed(c, used, used_count)) return c;
  }
  return nullptr;
}

void StoreListEntry(TEAMDATA* team, int32_t index, PLAYERDATA* player) {
  if (!RosterRecord_IsWritable(team)) return;
  team->players[index] = player;
  RosterRecord_MarkTeamModified(team);
}

bool IsInTeam(const TEAMDATA* team, uint16_t unique_id) {
  const int32_t listed = Listed(team);
  for (int32_t i = 0; i < listed; ++i)
    if (const PLAYERDATA* p = team->players[i].get(); p && p->unique_id == unique_id) return true;
  return false;
}

// The replacement walk shared by both forms: accept narrows the league's
// candidates, integer_scores compares whole parts of the scores.
template <typename ACCEPT>
void Replace(const PLAYERDATA* removed, TEAMDATA* team, bool integer_scores, ACCEPT accept) {
  if (!removed || !team) return;
  const int32_t group = RosterRecord_GetPositionGroup(removed);
  const uint16_t removed_id = removed->unique_id;
  const int32_t hole = GameMode_RemoveFromSelectionTeam(team, removed);
  if (hole < 0) return;
  PLAYERDATA* best = nullptr;
  float best_score = 0.0f;
  const int32_t slots = GameMode_GetLeagueTeamCount();
  for (int32_t slot = 0; slot < slots; ++slot) {
    const TEAMDATA* from = GameMode_GetTeamBySlot(slot);
    if (!from || !GameMode_IsLeagueMemberTeam(from)) continue;
    const int32_t listed = Listed(from);
    for (int32_t i = 0; i < listed; ++i) {
      PLAYERDATA* p = from->players[i].get();
      if (!p || GameMode_GetInjuryType(p) != 0) continue;
      if (group != 0 && RosterRecord_GetPositionGroup(p) != group) continue;
      if (p->unique_id == removed_id || IsInTeam(team, p->unique_id) || !accept(from, p)) continue;
      float score = RosterRecord_GetSeasonValue(p, 0, -1.0f, 0);
      if (integer_scores) score = static_cast<float>(static_cast<int32_t>(score));
      if (!best || score >= best_score) {
        best = p;
        best_score = score;
      }
    }
  }
  if (best) StoreListEntry(team, hole, best);
}

}  // namespace selection_teams_local

void GameMode_SetSelectionServices(const GAMEMODE_SELECTION_SERVICES* services) {
  selection_teams_local::services = services ? *services : GAMEMODE_SELECTION_SERVICES{};
}
const GAMEMODE_SELECTION_SERVICES& GameMode_GetSelectionServices() { return selection_teams_local::services; }

int32_t GameMode_GetOnlineTeamOrderValue(int32_t index) {
  return index >= 0 && index < GAMEMODE_TEAM_ORDER_COUNT ? selection_teams_local::kTeamOrder[index] : 0;
}

void GameMode_FillSlotsByFallback(PLAYERDATA* slots[5], int32_t* count, PLAYERDATA* const* candidates,
                                  int32_t candidate_count, PLAYERDATA** used) {
  namespace L = selection_teams_local;
  if (!slots || !count || !used || (!candidates && candidate_count > 0)) return;
  for (int32_t s = 0; s < 5; ++s) {
    if (slots[s]) continue;
    for (int32_t k = 0; k < 4 && !slots[s]; ++k) {
      PLAYERDATA* c = L::FirstUnused(L::kFallback[s][k], candidates, candidate_count, used, *count);
      if (!c) continue;
      slots[s] = c;
      used[(*count)++] = c;
    }
  }
}

void GameMode_FillFromFallbackRow(int32_t* count, int32_t row, PLAYERDATA** out_list, int32_t* out_index,
                                  PLAYERDATA* const* candidates, int32_t candidate_count, int32_t n,
                                  PLAYERDATA** used) {
  namespace L = selection_teams_local;
  if (!count || !out_list || !out_index || !used || row < 0 || row > 4 || (!candidates && candidate_count > 0))
    return;
  int32_t taken = 0;
  for (int32_t k = 0; k < 4 && taken < n; ++k) {
    while (taken < n) {
      PLAYERDATA* c = L::FirstUnused(L::kFallback[row][k], candidates, candidate_count, used, *count);
      if (!c) break;
      out_list[(*out_index)++] = c;
      used[(*count)++] = c;
      ++taken;
    }
  }
}

int32_t GameMode_RemoveFromSelectionTeam(TEAMDATA* team, const PLAYERDATA* player) {
  namespace L = selection_teams_local;
  if (!team) return -1;
  GameMode_RemoveFromDepthChart(team, player, 1);
  if (!player) return -1;
  const int32_t listed = L::Listed(team);
  int32_t hole = -1;
  for (int32_t i = 0; i < listed && hole < 0; ++i)
    if (team->players[i].get() == player) hole = i;
  if (hole < 0) return -1;
  L::StoreListEntry(team, hole, nullptr);
  const int32_t position = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  for (int32_t j = hole + 1; j < listed; ++j) {
    PLAYERDATA* p = team->players[j].get();
    if (!p || RosterRecord_ReadField(p, PLAYERDATA_POSITION) != position) continue;
    L::StoreListEntry(team, hole, p);
    L::StoreListEntry(team, j, nullptr);
    hole = j;
  }
  return hole;
}

void GameMode_ReplaceFromConference(const PLAYERDATA* player, TEAMDATA* team, int32_t conference) {
  selection_teams_local::Replace(player, team, true, [conference](const TEAMDATA* from, const PLAYERDATA*) {
    return RosterRecord_GetTeamConference(from) == conference;
  });
}

void GameMode_ReplaceByYearsInLeague(const PLAYERDATA* player, TEAMDATA* team, int32_t second) {
  const int32_t years = second ? 2 : 1;
  selection_teams_local::Replace(player, team, false, [years](const TEAMDATA*, const PLAYERDATA* p) {
    return GameMode_GetPlayerYearsInLeague(p) == years;
  });
}

void GameMode_SetOnlineTeamOrder() {
  const GAMEMODE_SELECTION_SERVICES& s = selection_teams_local::services;
  if (!s.set_franchise_team_order_entry) return;
  void* state = s.get_online_franchise_state ? s.get_online_franchise_state() : nullptr;
  for (int32_t i = 0; i < GAMEMODE_TEAM_ORDER_COUNT; ++i)
    s.set_franchise_team_order_entry(state, i, selection_teams_local::kTeamOrder[i]);
}

int32_t GameMode_IsLeagueMemberTeam(const TEAMDATA* team) {
  if (!team) return 0;
  return RosterRecord_ReadField(team, TEAMDATA_DIVISION) < 6 || RosterRecord_ReadField(team, TEAMDATA_GROUP) == 4;
}

int32_t GameMode_GetPlayerYearsInLeague(const PLAYERDATA* player) {
  return player ? RosterRecord_ReadField(player, selection_teams_local::kYearsInLeague) : 0;
}
void GameMode_SetPlayerYearsInLeague(PLAYERDATA* player, int32_t value) {
  if (player) RosterRecord_StorePlayerField(player, selection_teams_local::kYearsInLeague, value);
}
int32_t GameMode_GetPlayerField52Bits11(const PLAYERDATA* player) {
  return player ? RosterRecord_ReadField(player, selection_teams_local::kField52Bits11) : 0;
}
int32_t GameMode_GetPlayerField52Bits15(const PLAYERDATA* player) {
  return player ? RosterRecord_ReadField(player, selection_teams_local::kField52Bits15) : 0;
}
