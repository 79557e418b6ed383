/*
 * Finds a level by counting how many entries of one ascending threshold table the experience
 * reaches, so a level is also the one-based index of the last threshold passed.
 */
#include "frontend/create_player/user_level.h"

namespace user_level_local {
// Each level asks 100 experience more than the step before it.
constexpr int32_t kThresholds[PLAYERCREATE_LEVEL_COUNT] = {
    100,  300,  600,  1000,  1500,  2100,  2800,  3600,  4500,  5500,  6600,
    7800, 9100, 10500, 12000, 13600, 15300, 17100, 19000, 21000, 23100};
}  // namespace user_level_local

int32_t PlayerCreate_GetLevelThreshold(int32_t level) {
  return level >= 1 && level <= PLAYERCREATE_LEVEL_COUNT ? user_level_local::kThresholds[level - 1] : 0;
}

int32_t PlayerCreate_GetUserLevel(int32_t experience) {
  // Experience 650 passes 100, 300 and 600 and stops at 1000: level 3.
  int32_t level = 0;
  while (level < PLAYERCREATE_LEVEL_COUNT && experience >= user_level_local::kThresholds[level]) ++level;
  return level;
}
