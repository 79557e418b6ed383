#include "shell/main/league/lineup_services.h"

#include "league/game_mode/career/career_data.h"
#include "league/records/teams/lineup_minutes.h"
#include "modes/franchise/franchise_ratings.h"

void Main_InstallLineupServices() {
  ROSTERRECORD_LINEUP_SERVICES services = {};
  services.get_role_factor = Franchise_GetRoleWeight;
  services.get_career_expected_minutes = GameMode_GetExpectedMinutes;
  services.is_career_player_sitting_out = GameMode_GetSittingOutInjured;
  RosterRecord_SetLineupServices(&services);
}
