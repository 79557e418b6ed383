// Whether the cameras run at half rate: while their switch is on, or while
// a match frame update is running (asked of the match through a query the
// shell sets; without one no match is updating). Main thread only.
#pragma once
#include <cstdint>

void Camera_SetHalfRateSwitch(int32_t on);
// Null: no match is updating.
void Camera_SetMatchUpdatingQuery(int32_t (*is_match_updating)());
int32_t Camera_IsHalfRate();
