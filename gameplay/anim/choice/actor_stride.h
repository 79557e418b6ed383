// Whether an actor moves in stride, as the shot request, the shot start
// and the drive choice ask it: the playing clip's last move-on (event 5) or
// move-off (event 6) up to its time decides. A clip marking neither leaves
// it to the locomotion test by the animation flags, the locomotion
// category (0x03) and a speed above a tuning value with the motion within
// 80 degrees of the facing; which flags and which value are the animation
// data's, not the program's, so that test is installed (none: not in
// stride). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t ANIM_EVENT_MOVE_ON = 5;
constexpr int32_t ANIM_EVENT_MOVE_OFF = 6;

typedef int32_t (*ANIM_STRIDE_FALLBACK)(const GAME_ACTOR* actor);
void Anim_SetStrideFallback(ANIM_STRIDE_FALLBACK test);  // null: none

int32_t Anim_IsActorInStride(const GAME_ACTOR* actor);
