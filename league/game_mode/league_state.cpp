#include "league/game_mode/league_state.h"

#include "league/game_mode/league_header.h"
#include "league/records/player_data.h"
#include "league/records/small_records.h"
#include "league/records/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"

namespace league_state_local {

struct STATE {
  TEAMDATA* home = nullptr;
  TEAMDATA* away = nullptr;
  int32_t home_uniform = -1;
  int32_t away_uniform = -1;
  TEAMDATA* saved_home = nullptr;
  TEAMDATA* saved_away = nullptr;
  STADIUMDATA* venue = nullptr;
  int32_t player_stat_count = 0;
  int32_t player_stat_low_water = 0;
  uint16_t player_stat_entries[GAMEMODE_PLAYER_STAT_FREE_ENTRIES];
  int32_t team_stat_count = 0;
  int32_t team_stat_low_water = 0;
  int16_t team_stat_entries[GAMEMODE_TEAM_STAT_FREE_ENTRIES];
  int32_t coach_stat_count = 0;
  int32_t coach_stat_initial = 0;
  uint16_t coach_stat_entries[GAMEMODE_COACH_STAT_FREE_ENTRIES];
  GAMEMODE_SEASON_AWARD awards[GAMEMODE_SEASON_AWARDS];
  STATE() {
    for (uint16_t& e : player_stat_entries) e = 0xFFFF;
    for (int16_t& e : team_stat_entries) e = -1;
    for (uint16_t& e : coach_stat_entries) e = 0xFFFF;
    for (GAMEMODE_SEASON_AWARD& a : awards) a = {-1, nullptr, -1};
  }
};
STATE state;

int32_t DefaultUniform(const TEAMDATA* team, int32_t side) {
  if (!team) return -1;
  const int32_t count = RosterData_GetUniformCount();
  for (int32_t i = 0; i < count; ++i) {
    const UNIFORMDATA* u = RosterData_GetUniform(i);
    if (u->team_id == team->team_id && RosterRecord_ReadField(u, UNIFORMDATA_NUMBER) == 0 &&
        RosterRecord_ReadField(u, UNIFORMDATA_SIDE) == side)
      return i;
  }
  return -1;
}

}  // namespace league_state_local

namespace LST = league_state_local;

void GameMode_ResetLeagueDate() {
  if (RosterData_IsWriteLocked()) return;
  GameMode_SetLeagueDate(RosterData_MakeDate(2011, 6, 1, 11, 59));
}

void GameMode_SetHomeTeam(TEAMDATA* team) {
  LST::state.home = team;
  LST::state.home_uniform = league_state_local::DefaultUniform(team, 0);
}
void GameMode_SetAwayTeam(TEAMDATA* team) {
  LST::state.away = team;
  LST::state.away_uniform = league_state_local::DefaultUniform(team, 1);
}
TEAMDATA* GameMode_GetHomeTeam() { return LST::state.home; }
TEAMDATA* GameMode_GetAwayTeam() { return LST::state.away; }
int32_t GameMode_GetHomeUniform() { return LST::state.home_uniform; }
int32_t GameMode_GetAwayUniform() { return LST::state.away_uniform; }
void GameMode_SetSavedHomeTeam(TEAMDATA* team) { LST::state.saved_home = team; }
void GameMode_SetSavedAwayTeam(TEAMDATA* team) { LST::state.saved_away = team; }
TEAMDATA* GameMode_GetSavedHomeTeam() { return LST::state.saved_home; }
TEAMDATA* GameMode_GetSavedAwayTeam() { return LST::state.saved_away; }
void GameMode_SetVenue(STADIUMDATA* venue) { LST::state.venue = venue; }
STADIUMDATA* GameMode_GetVenue() { return LST::state.venue; }

int32_t GameMode_CountTeamsInMask(uint32_t mask) {
  const int32_t count = RosterData_GetTeamCount();
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t group = RosterRecord_ReadField(RosterData_GetTeam(i), TEAMDATA_GROUP);
    if (group < 32 && (mask >> group) & 1u) ++n;
  }
  return n;
}

TEAMDATA* GameMode_GetTeamInMask(uint32_t mask, int32_t n) {
  const int32_t count = RosterData_GetTeamCount();
  for (int32_t i = 0; i < count && n >= 0; ++i) {
    TEAMDATA* team = RosterData_GetTeam(i);
    const int32_t group = RosterRecord_ReadField(team, TEAMDATA_GROUP);
    if (group < 32 && (mask >> group) & 1u && n-- == 0) return team;
  }
  return nullptr;
}

int32_t GameMode_GetSeasonLengthSetting() { return 3; }
int32_t GameMode_GetSeasonLength() {
  static constexpr int32_t kGames[4] = {14, 29, 58, 82};
  return kGames[GameMode_GetSeasonLengthSetting() & 3];
}

// The lists are the league's saved state: a write-locked roster keeps them
// as they are, like every other league store.
int32_t GameMode_GetFreePlayerStatCount() { return LST::state.player_stat_count; }
int32_t GameMode_GetFreePlayerStatLowWater() { return LST::state.player_stat_low_water; }
uint16_t GameMode_GetFreePlayerStatEntry(int32_t index) {
  return index >= 0 && index < GAMEMODE_PLAYER_STAT_FREE_ENTRIES ? LST::state.player_stat_entries[index] : 0xFFFF;
}
void GameMode_SetFreePlayerStatCount(int32_t value) {
  if (!RosterData_IsWriteLocked()) LST::state.player_stat_count = value;
}
void GameMode_SetFreePlayerStatLowWater(int32_t value) {
  if (!RosterData_IsWriteLocked()) LST::state.player_stat_low_water = value;
}
void GameMode_SetFreePlayerStatEntry(int32_t index, uint16_t value) {
  if (RosterData_IsWriteLocked() || index < 0 || index >= GAMEMODE_PLAYER_STAT_FREE_ENTRIES) return;
  LST::state.player_stat_entries[index] = value;
}

int32_t GameMode_GetFreeTeamStatCount() { return LST::state.team_stat_count; }
int32_t GameMode_GetFreeTeamStatLowWater() { return LST::state.team_stat_low_water; }
int16_t GameMode_GetFreeTeamStatEntry(int32_t index) {
  return index >= 0 && index < GAMEMODE_TEAM_STAT_FREE_ENTRIES ? LST::state.team_stat_entries[index] : -1;
}
void GameMode_SetFreeTeamStatCount(int32_t value) {
  if (!RosterData_IsWriteLocked()) LST::state.team_stat_count = value;
}
void GameMode_SetFreeTeamStatLowWater(int32_t value) {
  if (!RosterData_IsWriteLocked()) LST::state.team_stat_low_water = value;
}
void GameMode_SetFreeTeamStatEntry(int32_t index, int16_t value) {
  if (RosterData_IsWriteLocked() || index < 0 || index >= GAMEMODE_TEAM_STAT_FREE_ENTRIES) return;
  LST::state.team_stat_entries[index] = value;
}

int32_t GameMode_GetFreeCoachStatCount() { return LST::state.coach_stat_count; }
int32_t GameMode_GetFreeCoachStatInitial() { return LST::state.coach_stat_initial; }
uint16_t GameMode_GetFreeCoachStatEntry(int32_t index) {
  return index >= 0 && index < GAMEMODE_COACH_STAT_FREE_ENTRIES ? LST::state.coach_stat_entries[index] : 0xFFFF;
}
void GameMode_SetFreeCoachStatCount(int32_t value) {
  if (!RosterData_IsWriteLocked()) LST::state.coach_stat_count = value;
}
void GameMode_SetFreeCoachStatInitial(int32_t value) {
  if (!RosterData_IsWriteLocked()) LST::state.coach_stat_initial = value;
}
void GameMode_SetFreeCoachStatEntry(int32_t index, uint16_t value) {
  if (RosterData_IsWriteLocked() || index < 0 || index >= GAMEMODE_COACH_STAT_FREE_ENTRIES) return;
  LST::state.coach_stat_entries[index] = value;
}

void GameMode_SetSeasonAward(int32_t kind, int32_t value_id, PLAYERDATA* player, int32_t value) {
  if (kind < 0 || kind >= GAMEMODE_SEASON_AWARDS) return;
  LST::state.awards[kind] = {value_id, player, value};
}
GAMEMODE_SEASON_AWARD GameMode_GetSeasonAward(int32_t kind) {
  if (kind < 0 || kind >= GAMEMODE_SEASON_AWARDS) return {-1, nullptr, -1};
  return LST::state.awards[kind];
}

int32_t GameMode_IsPlayerSidelined(const PLAYERDATA* player) {
  if (!player) return 1;
  int32_t type = RosterRecord_ReadField(player, PLAYERDATA_INJURY_TYPE);
  const int32_t mode = GameMode_GetLeagueMode();
  if ((mode == 1 || mode == 3) && player->injury_days == 0) type = 0;
  return type != 0 ? 1 : 0;
}

