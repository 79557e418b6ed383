#include "shell/main/league/sim_services.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/season/sim_records.h"
#include "modes/franchise/franchise_post_game.h"
#include "modes/franchise/franchise_sim.h"
#include "shell/main/run/main_run.h"
#include "shell/match/match_screen.h"

namespace sim_services_local {

int32_t match_marker = 0;
void* ActiveMatch() { return Main_GetActiveMatch() ? &match_marker : nullptr; }

// A finished simulation of the running match leaves both clocks held at
// its values and the possession clock at 0.
void SetClocks(float game_seconds, float shot_seconds) {
  RULES_STATE* r = Rules_GetState();
  Rules_SetGameClock(game_seconds);
  r->shot_clock.value = shot_seconds;
  GameTimer_Hold(&r->shot_clock);
  r->possession_clock.value = 0.0f;
}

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
  // The running match's rules: the side on offence, the team scores
  // rebuilt from the box lines, the period and the clocks.
  services.get_offence_side = []() -> int32_t { return Rules_GetState()->offence == Player_GetTeamGameRecord(1) ? 1 : 0; };
  services.recompute_scores = &Rules_RebuildTeamSummaries;
  services.set_current_period = [](int32_t period) { Rules_GetState()->period = period; };
  services.set_clocks = SSL::SetClocks;
  // A match player is on the court while an on-court actor of either team
  // plays him.
  services.is_on_court = [](const PLAYERDATA* player) -> int32_t {
    if (!player) return 0;
    for (int32_t side = 0; side < 2; ++side)
      if (const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side))
        for (const GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
          if (Actor_GetPlayerRow(a) == player) return 1;
    return 0;
  };
  GameMode_SetSimServices(&services);
}
