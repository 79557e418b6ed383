#include "league/game_mode/league_state.h"

#include "league/records/small_records.h"
#include "league/records/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"

namespace league_state_local {

struct STATE {
  uint32_t league_date = 0;
  TEAMDATA* home = nullptr;
  TEAMDATA* away = nullptr;
  int32_t home_uniform = -1;
  int32_t away_uniform = -1;
  TEAMDATA* saved_home = nullptr;
  TEAMDATA* saved_away = nullptr;
  STADIUMDATA* venue = nullptr;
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
  LST::state.league_date = RosterData_MakeDate(2011, 6, 1, 11, 59);
}
uint32_t GameMode_GetLeagueDate() { return LST::state.league_date; }
void GameMode_SetLeagueDate(uint32_t date) { LST::state.league_date = date; }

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

int32_t GameMode_GetLeagueMode() { return 0; }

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

TEAMDATA* GameMode_GetTeamBySlot(int32_t slot) { return RosterData_GetTeam(slot); }

int32_t GameMode_GetTeamSlot(const TEAMDATA* team) {
  if (!team) return 0x7FFF;
  int32_t index = -1;
  return RosterData_FindTeamById(team->team_id, &index) ? index : 0x7FFF;
}
