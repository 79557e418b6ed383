#include "shell/main/award_services.h"

#include "league/game_mode/season/player_efficiency.h"
#include "modes/career/career_scenes.h"
#include "stats/value/stat_value.h"
#include "stats/value/stat_value.h"

void Main_InstallAwardServices() {
  GAMEMODE_AWARD_SERVICES services = {};
  services.get_player_value = Stats_GetPlayerValue;
  services.get_team_value = Stats_GetTeamValue;
  services.append_career_event = Career_AppendEvent;
  GameMode_SetAwardServices(&services);
}
