#include "shell/main/league/draft_services.h"

#include "league/game_mode/career/career_offers.h"
#include "league/game_mode/season/draft_order.h"
#include "modes/franchise/franchise_offers.h"

namespace draft_services_local {

float TeamStrength(TEAMDATA* team, PLAYERDATA* added) {
  FRANCHISE_ROSTER_FRAME frame = {};
  Franchise_FillRosterFrame(team, &frame);
  if (added) Franchise_AddToRosterFrame(added, team, &frame);
  return Franchise_EvaluateRosterFrame(&frame);
}

}  // namespace draft_services_local

void Main_InstallDraftServices() {
  GAMEMODE_DRAFT_SERVICES services = {};
  services.get_team_strength = draft_services_local::TeamStrength;
  services.release_player = [](TEAMDATA* team, PLAYERDATA* player) { Franchise_ReleasePlayer(team, player, 0); };
  GameMode_SetDraftServices(&services);
}
