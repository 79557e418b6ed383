#include "league/game_mode/game_mode_season.h"


int32_t GameMode_IsLivingSeasonGame() { return 0; }
SCHEDULE* GameMode_GetLivingSeasonSchedule() { return nullptr; }
void GameMode_LoadLiveFeed(int32_t) {}
int32_t GameMode_IsLiveFeedIdle() { return 1; }
