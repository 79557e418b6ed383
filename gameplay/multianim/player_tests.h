// The player test of whether a multi-actor start may take an actor out of
// what it is doing. For a computer (or assisted) player: 1 when its
// 1 (none of the role, target and play-state refusals is kept by a built
// module yet). For a human: in the locomotion state 0 when the
// active set's mask low word & 0x80001001 = 0x80000001; outside it 0 in a
// category-0x23 state; else 1. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t MultiAnim_IsInterruptible(const GAME_ACTOR* actor);
