#include <gtest/gtest.h>

#include "league/game_mode/season/sim_records.h"
#include "league/schedule/schedule_block.h"
#include "modes/franchise/franchise_post_game.h"
#include "modes/franchise/franchise_sim.h"
#include "shell/main/league/sim_services.h"

namespace sim_services_test {

// The league reaches the season engine's simulator, which cannot simulate
// a game yet; the post-game steps without an owner stay empty.
TEST(SimServices, SimulatorReachesTheLeague) {
  Main_InstallSimServices();
  const GAMEMODE_SIM_SERVICES& s = GameMode_GetSimServices();
  EXPECT_EQ(s.simulate_game, Franchise_SimulateGame);
  EXPECT_EQ(s.get_position_minutes, Franchise_GetSimPositionMinutes);
  EXPECT_EQ(s.add_player_fatigue, Franchise_AddPlayerFatigue);
  EXPECT_EQ(s.franchise_post_game, nullptr);
  SCHEDULE_GAME game = {};
  EXPECT_EQ(GameMode_SimulateScheduledGame(&game), 0);
  EXPECT_EQ(s.get_active_match(), nullptr);
  GameMode_SetSimServices(nullptr);
}

}  // namespace sim_services_test
