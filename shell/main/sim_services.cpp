#include "shell/main/sim_services.h"

#include "league/game_mode/season/sim_records.h"
#include "modes/franchise/franchise_post_game.h"
#include "modes/franchise/franchise_sim.h"
#include "shell/main/main_run.h"
#include "shell/match/match_screen.h"

namespace sim_services_local {

int32_t match_marker = 0;
void* ActiveMatch() { return Main_GetActiveMatch() ? &match_marker : nullptr; }

}  // namespace sim_services_local

void Main_InstallSimServices() {
  namespace SSL = sim_services_local;
  GAMEMODE_SIM_SERVICES services = {};
  services.simulate_game = Franchise_SimulateGame;
  services.set_up_possessions = Franchise_SetUpSimPossessions;
  services.get_position_minutes = Franchise_GetSimPositionMinutes;
  services.refresh_rotation = Franchise_RefreshSimRotation;
  services.add_player_fatigue = Franchise_AddPlayerFatigue;
  services.count_team_game = Franchise_CountTeamGame;
  services.get_active_match = SSL::ActiveMatch;
  services.get_main_process = [] { return static_cast<void*>(Main_GetMainProcess()); };
  GameMode_SetSimServices(&services);
}
