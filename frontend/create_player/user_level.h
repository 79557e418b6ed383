// A user's level from his experience value: 0 before the first threshold,
// then one level for each threshold reached, up to 21. Pure.
#pragma once
#include <cstdint>

constexpr int32_t PLAYERCREATE_LEVEL_COUNT = 21;

// The experience a level needs (levels 1..21); 0 outside that range.
int32_t PlayerCreate_GetLevelThreshold(int32_t level);
// 0..21; a negative experience (none) is level 0.
int32_t PlayerCreate_GetUserLevel(int32_t experience);
