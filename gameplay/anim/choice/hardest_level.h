// The animation module's hardest-level word: set whenever the module asks
// the settings for the difficulty level and reads 4, cleared by the
// settings when any other level is stored. Main thread.
#pragma once
#include <cstdint>

// The settings' difficulty level; a 4 also sets the word.
int32_t Anim_QueryDifficultyLevel();
int32_t Anim_IsHardestLevel();
void Anim_ClearHardestLevelFlag();
