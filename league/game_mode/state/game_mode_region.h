// The regional setting as the roster's texts read it: 0 (the month comes
// before the day in date texts); it does not follow the general options'
// day-first switch (GameMode_GetDayFirstDates). Main thread.
#pragma once
#include <cstdint>

// Non-zero puts the day before the month in date texts.
int32_t GameMode_GetRegionSetting();
