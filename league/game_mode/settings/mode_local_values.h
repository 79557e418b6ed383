// The all-star contests' local contestant count. Main thread only.
#pragma once
#include <cstdint>

// 1 until set; a network game has one contestant and ignores the setter.
int32_t GameMode_GetContestantCount();
void GameMode_SetContestantCount(int32_t count);
