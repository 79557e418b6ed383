#include "shell/main/league/bracket_services.h"

#include "league/game_mode/season/brackets.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/game_mode_player.h"
#include "league/records/player_data.h"

namespace bracket_services_local {

TEAMDATA* CareerTeam() {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  return player ? player->team.get() : nullptr;
}

}  // namespace bracket_services_local

void Main_InstallBracketServices() {
  GAMEMODE_BRACKET_SERVICES services = {};
  services.career_get_team = bracket_services_local::CareerTeam;
  services.career_is_flag_set = GameMode_IsCareerFlagSet;
  GameMode_SetBracketServices(&services);
}
