// The animation choosers' answers to a ball handler: whether an actor in a
// catch state may already act, which is the catch readiness of the catch
// states (Anim_IsCatchReady, situation_tests.h: the ball in hand and the
// clip past its catch event). The close-range limit of a shot request
// (Anim_GetCloseShotRange) is the shot choice's own, in shot_choice.h.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t Anim_CanCatchInState(GAME_ACTOR* actor);
