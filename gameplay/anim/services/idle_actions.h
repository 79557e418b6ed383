// The idle or look action toward a point that the staging behaviours ask
// for while they wait. It is refused for coaches and second coaches, while
// the actor's last idle action ran less than 10 s ago, while its animation
// is locked, and outside game states 3, 11, 13, 17 and 18 (8 and 10 for an
// actor the game type counts as available). No idle action rows
// exist in the default clip set, so a request that passes the tests starts
// nothing and answers 0. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float ANIM_IDLE_ACTION_INTERVAL = 10.0f;

// 1 when an idle action started (then its time is stamped).
int32_t Anim_TryIdleAction(GAME_ACTOR* actor, const float point[4], int32_t flag, int32_t argument);
// 1 when the tests above let an idle action start.
int32_t Anim_MayStartIdleAction(const GAME_ACTOR* actor);
