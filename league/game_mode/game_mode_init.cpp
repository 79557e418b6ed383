#include "league/game_mode/game_mode_init.h"


namespace game_mode_init_local {
int32_t scale_level = 0;
}  // namespace game_mode_init_local

void GameMode_InitLivingSeason() {}
void GameMode_InitDataManager() {}
void GameMode_InitLeagueManager() {}
void GameMode_InitSettingsSync() {}
void GameMode_SetScaleLevel(int32_t, int32_t, int32_t level) { game_mode_init_local::scale_level = level; }
int32_t GameMode_GetScaleLevel() { return game_mode_init_local::scale_level; }
void GameMode_LoadModeResources(int32_t) {}
