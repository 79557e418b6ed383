#include "gameplay/anim/choice/hardest_level.h"

#include "league/game_mode/settings/game_settings.h"

namespace hardest_level_local {
int32_t hardest = 0;
}  // namespace hardest_level_local

int32_t Anim_QueryDifficultyLevel() {
  const int32_t level = GameMode_GetDifficulty();
  if (level == 4) hardest_level_local::hardest = 1;
  return level;
}
int32_t Anim_IsHardestLevel() { return hardest_level_local::hardest; }
void Anim_ClearHardestLevelFlag() { hardest_level_local::hardest = 0; }
