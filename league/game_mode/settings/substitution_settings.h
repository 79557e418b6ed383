// The per-match substitution settings of each side: whether the computer
// coach works from the second energy value, whether it leaves a team that a
// user plays alone, and the coach's substitution percentage. Each side
// starts at energy mode 1, lock 0 and 50 percent; a network game always
// reads energy mode 1. Main thread only.
#pragma once
#include <cstdint>

struct GAMEMODE_SUBSTITUTION_SETTINGS {
  int32_t energy_mode;  // 1: the second energy value
  int32_t lock;         // 1: no computer substitutions for a user's team
  int32_t percentage;   // 0..100
};

// Side 0 home, 1 away; the home side's for any other side.
GAMEMODE_SUBSTITUTION_SETTINGS GameMode_GetSubstitutionSettings(int32_t side);
// The percentage is clamped to 0..100.
void GameMode_SetSubstitutionSettings(int32_t side, const GAMEMODE_SUBSTITUTION_SETTINGS& settings);
void GameMode_ResetSubstitutionSettings();
