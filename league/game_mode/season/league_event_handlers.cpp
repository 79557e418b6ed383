#include "league/game_mode/season/league_event_handlers.h"

#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"

// Queues tomorrow's run first, so the step keeps itself alive whatever its
// teams do; free agents (no team) get their own daily step.
int32_t GameMode_RunDailyRosterStep(LEAGUE_DATE date, int32_t, void* context) {
  const int32_t mode = GameMode_GetLeagueMode();
  if (mode == 0 || mode == 4) return 1;
  GameMode_AddLeagueEvent(12, 0, RosterData_NextDay(date), 0);
  const int32_t teams = GameMode_GetLeagueTeamCount();
  for (int32_t slot = 0; slot < teams; ++slot) {
    TEAMDATA* team = GameMode_GetTeamBySlot(slot);
    if (GameMode_IsDailyStepTeam(team)) GameMode_RunTeamDailyStep(team, date, context);
  }
  const GAMEMODE_INJURY_SERVICES& sv = GameMode_GetInjuryServices();
  if (!sv.run_player_daily_step) return 1;
  const int32_t players = RosterData_GetPlayerListCount();
  for (int32_t i = 0; i < players; ++i) {
    PLAYERDATA* p = RosterData_GetPlayerListEntry(i);
    if (p && !p->team) sv.run_player_daily_step(p, nullptr, 0, date, context);
  }
  return 1;
}
