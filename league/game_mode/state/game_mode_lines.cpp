#include "league/game_mode/state/game_mode_lines.h"

#include "league/records/record_setters.h"
#include "league/roster/history/team_stats.h"

float GameMode_GetTeamCurrentStatPerGame(const TEAMDATA* team) {
  const int32_t games = RosterData_GetTeamCurrentStat(team, 0) + RosterData_GetTeamCurrentStat(team, 1);
  if (games == 0) return 48.0f;
  return static_cast<float>(RosterData_GetTeamCurrentStat(team, 19)) / static_cast<float>(games);
}
