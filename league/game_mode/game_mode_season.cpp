#include "league/game_mode/game_mode_season.h"

#include "league/schedule/schedule.h"

namespace game_mode_season_local {
TEAMDATA* seeds[2][GAMEMODE_PLAYOFF_SEEDS] = {};
}

int32_t GameMode_IsLivingSeasonGame() { return 0; }
SCHEDULE* GameMode_GetLivingSeasonSchedule() { return nullptr; }
void GameMode_LoadLiveFeed(int32_t) {}
int32_t GameMode_IsLiveFeedIdle() { return 1; }

void GameMode_ResetPlayoffBracket() {
  for (auto& list : game_mode_season_local::seeds)
    for (TEAMDATA*& seed : list) seed = nullptr;
}

void GameMode_SetupPlayoffBracket(const SCHEDULE_GAME*, int32_t, TEAMDATA* const* seeds_list1,
                                  TEAMDATA* const* seeds_list0) {
  GameMode_ResetPlayoffBracket();
  TEAMDATA* const* given[2] = {seeds_list0, seeds_list1};
  for (int32_t list = 0; list < 2; ++list)
    if (given[list])
      for (int32_t n = 0; n < GAMEMODE_PLAYOFF_SEEDS; ++n) game_mode_season_local::seeds[list][n] = given[list][n];
}

TEAMDATA* GameMode_GetPlayoffSeed(int32_t list, int32_t n) {
  if (list < 0 || list > 1 || n < 0 || n >= GAMEMODE_PLAYOFF_SEEDS) return nullptr;
  return game_mode_season_local::seeds[list][n];
}

int32_t GameMode_SimulateScheduledGame(uint32_t key) {
  const SCHEDULE_GAME* game = RosterData_FindScheduledGame(key);
  if (!game) return 0;
  return RosterData_IsGamePlayed(game);
}
