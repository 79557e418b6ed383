// What the scoring and whistle rules need from the rules' court and game
// tests: the restricted area under the offence's basket, the close late
// game and the on-court players' assist flags. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float RULES_RESTRICTED_RADIUS = 121.92f;
constexpr float RULES_BASKET_DEPTH = 1274.445f;

// 0 in the offence's back court; else 1 when the point's distance to the
// offence's basket (|x| beyond the basket's depth) is under the radius
// (the team AI's range setting adds 2.54 cm a step; none is kept: 0).
int32_t Rules_IsPointInRestrictedArea(const float point[4]);
// 0 with a negative depth toward the offence's basket; else 1 when a foot
// point (the position without a pose) is in the restricted area.
int32_t Rules_IsActorInRestrictedArea(const GAME_ACTOR* actor);
// Rule word 0 bit 26, referees present, period 4 or later, at most 60 s of
// regulation left, a shooter and his team's margin within 10 either way.
int32_t Rules_IsCloseLateGame();

// For every on-court player with a controller: set the assist-flag bits of
// the mask (and clear its buttons and stick magnitude), or clear them.
void Rules_SetControllerFlags(uint32_t mask);
void Rules_ClearControllerFlags(uint32_t mask);
