#include "league/game_mode/game_mode_season.h"

#include "league/schedule/schedule.h"

int32_t GameMode_IsLivingSeasonGame() { return 0; }
SCHEDULE* GameMode_GetLivingSeasonSchedule() { return nullptr; }
void GameMode_LoadLiveFeed(int32_t) {}
int32_t GameMode_IsLiveFeedIdle() { return 1; }

int32_t GameMode_SimulateScheduledGame(uint32_t key) {
  const SCHEDULE_GAME* game = RosterData_FindScheduledGame(key);
  if (!game) return 0;
  return RosterData_IsGamePlayed(game);
}
