// Regional and career settings as the roster's texts and records read them
// before the settings and career code exists: the region setting is 0
// (the month comes before the day in date texts) and no career has begun
// (stage 0). Main thread.
#pragma once
#include <cstdint>

// Non-zero puts the day before the month in date texts.
int32_t GameMode_GetRegionSetting();
// The career progress stage 0..5.
int32_t GameMode_GetCareerStage();
