// The player-list operations and the installation passes of
// team_operations.h: they sit on the depth chart and the rotation minutes.
#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "league/records/record_copies.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_operations.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"

namespace team_players_local {

constexpr RECORD_FIELD kCount = {125, 0, 8, 0};
constexpr RECORD_FIELD kLeagueTeam = {276, 0, 32, 0};
constexpr RECORD_FIELD kLineupFromTable = {500, 0, 1, 0};
constexpr int32_t kLineupSlots = 12;

int32_t ListCount(const TEAMDATA* team) {
  return team->player_count < TEAMDATA_LIST_CAPACITY ? team->player_count : TEAMDATA_LIST_CAPACITY;
}

RECORD_FIELD Slot(int32_t k) { return {static_cast<uint16_t>(4 * k), 0, 32, 0}; }
RECORD_FIELD Starter(int32_t k) { return {static_cast<uint16_t>(208 + 4 * k), 0, 32, 0}; }

int32_t Offset(const void* record) { return static_cast<int32_t>(Window_ToOffset(record)); }

// A league team's players, and those of a custom team, name it as theirs.
void SetLeagueTeam(PLAYERDATA* player, TEAMDATA* team) {
  if (RosterRecord_ReadField(team, TEAMDATA_DIVISION) < 6 || RosterRecord_ReadField(team, TEAMDATA_GROUP) == 4)
    RosterRecord_StorePlayerField(player, kLeagueTeam, Offset(team));
}

}  // namespace team_players_local

namespace TPL = team_players_local;

int32_t RosterRecord_AppendTeamPlayer(TEAMDATA* team, PLAYERDATA* player) {
  if (!team || !player) return 0;
  // The list has 20 slots; a 21st player would land on the text pointers.
  const int32_t count = team->player_count;
  if (count >= TEAMDATA_LIST_CAPACITY) return 0;
  RosterRecord_StoreTeamField(team, TPL::Slot(count), TPL::Offset(player));
  RosterRecord_StoreTeamField(team, TPL::kCount, count + 1);
  return 1;
}

int32_t RosterRecord_AddPlayerToTeam(TEAMDATA* team, PLAYERDATA* player) {
  if (!team || !player) return 0;
  RosterRecord_ClearMinutesAllotment(player);
  if (!RosterRecord_AppendTeamPlayer(team, player)) return 0;
  RosterRecord_SetPlayerTeam(player, team);
  TPL::SetLeagueTeam(player, team);
  GameMode_FillDepthChart(team, 0, 0);
  return 1;
}

void RosterRecord_AddPlayerToRotation(TEAMDATA* team, PLAYERDATA* player) {
  if (!team || !player) return;
  if (!RosterRecord_AppendTeamPlayer(team, player)) return;
  GameMode_FillDepthChart(team, 0, 0);
  GameMode_DistributeMinutes(team, 1, 0);
  RosterRecord_SetPlayerTeam(player, team);
  TPL::SetLeagueTeam(player, team);
}

int32_t RosterRecord_RemovePlayerFromTeam(TEAMDATA* team, PLAYERDATA* player) {
  if (!team) return 0;
  const int32_t count = TPL::ListCount(team);
  int32_t at = -1;
  for (int32_t i = 0; i < count && player; ++i)
    if (team->players[i].get() == player) {
      at = i;
      break;
    }
  if (at < 0) return team->player_count;
  for (int32_t i = at; i + 1 < count; ++i) RosterRecord_StoreTeamField(team, TPL::Slot(i), team->players[i + 1].offset);
  RosterRecord_StoreTeamField(team, TPL::Slot(count - 1), 0);
  RosterRecord_StoreTeamField(team, TPL::kCount, count - 1);
  GameMode_RemoveFromDepthChart(team, player, 1);
  RosterRecord_SetPlayerTeam(player, nullptr);
  return GameMode_FillDepthChart(team, 0, 0);
}

void RosterRecord_ApplyLineupTable(ROSTERDATA* roster) {
  if (!roster) return;
  const ROSTERDATA_TABLE& table = roster->header.tables[ROSTER_TABLE_SPECIAL_TEAMS];
  auto* rows = reinterpret_cast<SPECIALTEAMDATA*>(table.records.get());
  if (!rows) return;
  for (int32_t r = 0; r < table.count; ++r) {
    const SPECIALTEAMDATA& row = rows[r];
    auto* team = reinterpret_cast<TEAMDATA*>(row.references[0].get());
    if (RosterData_GetTeamIndex(team) < 0) continue;
    RosterRecord_ClearTeamPlayers(team);
    RosterRecord_StoreTeamField(team, TPL::kLineupFromTable, 1);
    for (int32_t k = 0; k < TPL::kLineupSlots; ++k) {
      auto* player = reinterpret_cast<PLAYERDATA*>(row.references[1 + k].get());
      if (RosterData_GetPlayerIndex(player) < 0) continue;
      if (!team->players[k]) RosterRecord_StoreTeamField(team, TPL::kCount, team->player_count + 1);
      RosterRecord_StoreTeamField(team, TPL::Slot(k), TPL::Offset(player));
      if (k <= 4) RosterRecord_StoreTeamField(team, TPL::Starter(k), TPL::Offset(player));
    }
    GameMode_EnsureDepthChart(team, 0);
  }
}

void RosterRecord_PrepareTeams() {
  const ROSTERRECORD_TEAM_SERVICES& s = RosterRecord_GetTeamServices();
  const int32_t count = RosterData_GetTeamCount();
  for (int32_t i = 0; i < count; ++i) {
    TEAMDATA* team = RosterData_GetTeam(i);
    if (!team) continue;
    GameMode_EnsureDepthChart(team, 0);
    const int32_t group = RosterRecord_ReadField(team, TEAMDATA_GROUP);
    const int32_t valid = !s.has_valid_roles || s.has_valid_roles(team);
    if ((group == 4 || group == 24 || (group == 0 && !valid)) && s.assign_player_roles) s.assign_player_roles(team);
  }
}
