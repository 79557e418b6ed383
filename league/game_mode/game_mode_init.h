// The game mode's start-up calls before the league code exists: there is
// no living season, league header or settings view to reset, so each
// leaves an empty world as it finds it (the settings resets are settings_defaults.h). The uniform handler binds no
// uniform until uniforms exist.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

void GameMode_InitLivingSeason();
void GameMode_InitDataManager();
void GameMode_InitLeagueManager();
void GameMode_InitSettingsSync();
// The level is kept (a network game would sync it).
void GameMode_SetScaleLevel(int32_t ignored, int32_t ignored_too, int32_t level);
int32_t GameMode_GetScaleLevel();

constexpr uint32_t UNIFORM_RESOURCE_TYPE = 0x68B693B2u;
class UNIFORM_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  UNIFORM_RESOURCE_HANDLER() : KZRESOURCEHANDLER(UNIFORM_RESOURCE_TYPE) {}
};
// Links the handler at the front of the registry's list.
void GameMode_RegisterUniformHandler();
