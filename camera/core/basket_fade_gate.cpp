#include "camera/core/basket_fade_gate.h"

namespace basket_fade_gate_local {
int32_t g_fade_allowed = 1;
uint32_t g_effect_switch = 0;
}  // namespace basket_fade_gate_local

int32_t Camera_AllowsBasketFade() { return basket_fade_gate_local::g_fade_allowed; }
void Camera_SetBasketFadeAllowed(int32_t allowed) { basket_fade_gate_local::g_fade_allowed = allowed != 0; }
uint32_t Camera_GetColourEffectSwitch() { return basket_fade_gate_local::g_effect_switch; }
void Camera_SetColourEffectSwitch(uint32_t value) { basket_fade_gate_local::g_effect_switch = value; }
