// The player tests of the pair modules. Whether a multi-actor start may
// take an actor out of what it is doing: For a computer (or assisted) player: 1 when its
// 1 (none of the role, target and play-state refusals is kept by a built
// module yet). For a human: in the locomotion state 0 when the
// active set's mask low word & 0x80001001 = 0x80000001; outside it 0 in a
// category-0x23 state; else 1. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t MultiAnim_IsInterruptible(const GAME_ACTOR* actor);
// An on-court player's pool index below `pool`, else -1: the index of the
// per-player records of the pair and bump modules.
int32_t MultiAnim_GetPlayerPoolIndex(const GAME_ACTOR* actor, int32_t pool);
// The player's in-game rating of the index; 0 without a per-game state.
int32_t MultiAnim_GetActorRating(GAME_ACTOR* actor, int32_t index);
