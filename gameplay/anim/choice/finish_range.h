// The animation choosers' answers to a ball handler: whether an actor in a
// catch state may already act, which is the catch readiness of the catch
// states (Anim_IsCatchReady, situation_tests.h: the ball in hand and the
// clip past its catch event). The close-range limit of a shot request
// (Anim_GetCloseShotRange) is the shot choice's own, in shot_choice.h.
// The finish range is the distance from the attacked basket within which
// a holder finishes at the rim (a lay-up or a dunk, not a jump shot): a
// big, strong player (height at least 205.64 cm, weight at least 231)
// finishes from farther out; it shrinks with a model scale below 1.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t Anim_CanCatchInState(GAME_ACTOR* actor);

constexpr float ANIM_FINISH_RANGE = 304.8f;
constexpr float ANIM_FINISH_RANGE_BIG = 365.76f;
float Anim_GetFinishRange(const GAME_ACTOR* actor);
