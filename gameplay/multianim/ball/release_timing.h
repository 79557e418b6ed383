// The time left before the release event of a synchronised ball animation
// (categories 10, 22, 23, 38, 39 and 48): the later of the clip's events 93
// and 42 less the clip time of the actor's first layer. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 0 outside those categories, without a clip or either event.
float MultiAnim_GetTimeToRelease(const GAME_ACTOR* actor);
// 1 when MultiAnim_GetTimeToRelease is 0 or less (so also outside those
// categories).
int32_t MultiAnim_IsPastRelease(const GAME_ACTOR* actor);
