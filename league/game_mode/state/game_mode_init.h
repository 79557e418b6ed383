// The game mode's start-up calls. The data manager clears the league header
// with its slots and league records; the league manager reads the data
// set's career, accomplishment and special-venue tables (the settings resets
// are settings_defaults.h). The settings sync's view is the online services'
// synchronised match record, handed down through the settings services, so
// it has nothing of its own to prepare.
#pragma once
#include <cstdint>

void GameMode_InitDataManager();
void GameMode_InitLeagueManager();
void GameMode_InitSettingsSync();
// The level is kept (a network game would sync it).
void GameMode_SetScaleLevel(int32_t ignored, int32_t ignored_too, int32_t level);
int32_t GameMode_GetScaleLevel();

