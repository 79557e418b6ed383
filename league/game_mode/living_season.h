// The game-mode state the front end brings back and parks around its
// screens: the living-season state, the two current-mode references and
// the league header's team slots. No league is loaded before the league
// data exists: league mode 0, no team slot. What the calls set is kept.
#pragma once
#include <cstdint>

#include "league/game_mode/league_header.h"  // GameMode_GetLeagueMode

struct TEAMDATA;

void GameMode_ClearCurrentModeRefs();
// After start-up (resume) or after a match (restart).
void GameMode_ResumeLivingSeason();
void GameMode_RestartLivingSeason();
// Saves and releases it; the menu word is the framework's front-end word
// as it was.
void GameMode_ParkLivingSeason(int32_t menu_word);
// The mode passed to the portrait capture when the league mode is not 2.
int32_t GameMode_GetPortraitMode();
int32_t GameMode_GetTeamSlotCount();
TEAMDATA* GameMode_GetTeamSlot(int32_t index);

struct GAMEMODE_LIVING_SEASON {
  int32_t active;  // resumed or restarted and not parked since
  int32_t restarts;
  int32_t resumes;
  int32_t parks;
  int32_t parked_menu_word;
  const void* current_mode_refs[2];
};
GAMEMODE_LIVING_SEASON& GameMode_GetLivingSeason();
