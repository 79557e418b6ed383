// The animation choosers' answers to a ball handler: whether an actor in a
// catch state may already act. The close-range limit of a shot request
// (Anim_GetCloseShotRange) is the shot choice's own, in shot_choice.h.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t Anim_CanCatchInState(const GAME_ACTOR* actor);
