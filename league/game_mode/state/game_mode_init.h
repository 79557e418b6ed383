// The game mode's start-up calls. The data manager and the settings sync have
// nothing to set up, so each leaves the world as it finds it; the league
// manager reads the data set's career, accomplishment and special-venue
// tables (the settings resets are settings_defaults.h).
#pragma once
#include <cstdint>

void GameMode_InitDataManager();
void GameMode_InitLeagueManager();
void GameMode_InitSettingsSync();
// The level is kept (a network game would sync it).
void GameMode_SetScaleLevel(int32_t ignored, int32_t ignored_too, int32_t level);
int32_t GameMode_GetScaleLevel();

