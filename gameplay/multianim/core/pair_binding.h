// The two-actor animations' multi-actor services: the bind of a started
// pair as one multi-actor animation, the placement correction of its
// second actor and the count of recent pair moves. The bind is a named seam
// forwarding to an installed routine, and the program installs none (the
// synchronised multi-actor state of teamai/states/synced_multi.h binds its own
// participants): without one no pair is bound (0). The correction moves the second actor toward
// the place the pair's alignment step recorded. Main thread only.
#pragma once
#include <cstdint>

struct ACTOR_PAIR_ALIGNMENT;
struct ANIM_MULTI_CLIP;
struct GAME_ACTOR;

using MULTIANIM_PAIR_BIND_FN = int32_t (*)(GAME_ACTOR* first, GAME_ACTOR* second, const ANIM_MULTI_CLIP* animation);
// Null restores the world without the layer.
void MultiAnim_SetPairBindService(MULTIANIM_PAIR_BIND_FN fn);
// 1 when the pair was bound.
int32_t MultiAnim_BindPairAnimation(GAME_ACTOR* first, GAME_ACTOR* second, const ANIM_MULTI_CLIP* animation);

// Moves the actor by the share of the recorded error that this frame's
// step is of the window's time left (all of it once that is a frame or
// less), and takes that share off the error.
void MultiAnim_CorrectPairPlacement(GAME_ACTOR* actor, ACTOR_PAIR_ALIGNMENT* record);

// The actor's recent move count: the pair states he entered, each within
// 10 s of the one before (the repeat counter his state keeps, counted by
// the pair states' enters); 0 once the gameplay time reaches its expiry,
// and for an actor without the counter.
int32_t MultiAnim_GetRecentMoveCount(const GAME_ACTOR* actor);
