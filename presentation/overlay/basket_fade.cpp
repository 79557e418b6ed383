/*
 * Keeps one global switch, stored as 0 or 1 whatever non-zero value arrives.
 */
#include "presentation/overlay/basket_fade.h"

namespace basket_fade_local {
int32_t g_flag = 0;
}  // namespace basket_fade_local

int32_t Overlay_GetBasketFadeFlag() { return basket_fade_local::g_flag; }
void Overlay_SetBasketFadeFlag(int32_t on) { basket_fade_local::g_flag = on != 0; }
