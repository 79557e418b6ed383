// The per-match team settings of each side that the team AI reads: whether
// the computer coach works from the second energy value, whether it leaves
// a team that a user plays alone, the coach's substitution percentage, and
// the user's offence style (0 free, 1 no off-ball options, 2 two-man
// actions only). Each side starts at energy mode 1, lock 0, 50 percent and
// style 0; a network game always reads energy mode 1. Main thread only.
#pragma once
#include <cstdint>

struct GAMEMODE_TEAM_SETTINGS {
  int32_t energy_mode;  // 1: the second energy value
  int32_t lock;         // 1: no computer substitutions for a user's team
  int32_t percentage;   // 0..100
  int32_t offence_style;  // 0..2
};

// Side 0 home, 1 away; the home side's for any other side.
GAMEMODE_TEAM_SETTINGS GameMode_GetTeamSettings(int32_t side);
// The percentage is clamped to 0..100.
void GameMode_SetTeamSettings(int32_t side, const GAMEMODE_TEAM_SETTINGS& settings);
void GameMode_ResetTeamSettings();
