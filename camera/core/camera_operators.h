// The court-side camera operators as the actor pools ask for them, before
// the camera system places any: operator model scale 1.0 (so 0.95 of it)
// and operator mode 0. Main thread only.
#pragma once
#include <cstdint>

float Camera_GetOperatorScale();
int32_t Camera_GetOperatorMode();
