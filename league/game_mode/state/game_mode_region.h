// The regional setting as the roster's texts read it before the settings
// code exists: 0 (the month comes before the day in date texts). Main
// thread.
#pragma once
#include <cstdint>

// Non-zero puts the day before the month in date texts.
int32_t GameMode_GetRegionSetting();
