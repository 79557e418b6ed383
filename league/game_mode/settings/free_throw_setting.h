// Whether the team that shot the last free throw keeps the ball (the
// setting of the short-court play types); off until a mode sets it.
// Main thread only.
#pragma once
#include <cstdint>

int32_t GameMode_KeepsBallAfterFreeThrow();
void GameMode_SetKeepsBallAfterFreeThrow(int32_t on);
