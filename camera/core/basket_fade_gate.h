// Two words of the camera state that the court's draws read: whether the
// current camera lets the basket nearest to it fade (a shot from behind
// the board sees through it), and the colour-effect switch a colour effect
// sets for the balls' main-pass draws. Until a camera state sets them the
// fade is allowed and the switch is 0. Main thread.
#pragma once
#include <cstdint>

int32_t Camera_AllowsBasketFade();
void Camera_SetBasketFadeAllowed(int32_t allowed);
uint32_t Camera_GetColourEffectSwitch();
void Camera_SetColourEffectSwitch(uint32_t value);
