// The presentation's flag that lets the baskets fade while the match
// update runs (the draws outside the update need no flag). Off until a
// presentation turns it on. Main thread.
#pragma once
#include <cstdint>

int32_t Overlay_GetBasketFadeFlag();
void Overlay_SetBasketFadeFlag(int32_t on);
