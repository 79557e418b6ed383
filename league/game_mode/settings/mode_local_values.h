// The game mode's two local values, set by gameplay for the presentation
// (a team's line-up sets its side's value) and read back by the mode.
// Both read 0 until set. Main thread only.
#pragma once
#include <cstdint>

void GameMode_SetLocalValueA(int32_t value);
void GameMode_SetLocalValueB(int32_t value);
int32_t GameMode_GetLocalValueA();
int32_t GameMode_GetLocalValueB();
// The all-star contests' local contestant count (1 until set); a network
// game has one contestant and ignores the setter.
int32_t GameMode_GetContestantCount();
void GameMode_SetContestantCount(int32_t count);
