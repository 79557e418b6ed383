// The game mode's start-up calls before the league code exists: there is
// no league header or settings view to reset, so each leaves an empty
// world as it finds it, but for the league manager, which reads the data
// set's career, accomplishment and special-venue tables (the settings resets are
// settings_defaults.h).
#pragma once
#include <cstdint>

void GameMode_InitDataManager();
void GameMode_InitLeagueManager();
void GameMode_InitSettingsSync();
// The level is kept (a network game would sync it).
void GameMode_SetScaleLevel(int32_t ignored, int32_t ignored_too, int32_t level);
int32_t GameMode_GetScaleLevel();

