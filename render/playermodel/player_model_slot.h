// The appearance code's current player-model object and its pending slot,
// before player models exist: no object, the slot empty.
#pragma once
#include <cstdint>

void* PlayerModel_GetCurrentObject();
// 1 while the appearance cache's pending-slot word holds -1.
int32_t PlayerModel_IsSlotEmpty();
