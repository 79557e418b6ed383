#include "league/game_mode/game_mode_init.h"

#include "engine/resource/resource_registry.h"

namespace game_mode_init_local {
int32_t scale_level = 0;
UNIFORM_RESOURCE_HANDLER uniform_handler;
}  // namespace game_mode_init_local

void GameMode_InitLivingSeason() {}
void GameMode_InitDataManager() {}
void GameMode_InitLeagueManager() {}
void GameMode_InitSettingsSync() {}
void GameMode_SetScaleLevel(int32_t, int32_t, int32_t level) { game_mode_init_local::scale_level = level; }
int32_t GameMode_GetScaleLevel() { return game_mode_init_local::scale_level; }
void GameMode_RegisterUniformHandler() { Util_RegisterResourceHandler(&game_mode_init_local::uniform_handler); }
