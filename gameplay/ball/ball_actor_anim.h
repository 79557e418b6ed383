// The ball physics' hold on actors' animations before ball animations
// exist: an actor's default animation is no animation, so there is nothing
// to return to. Its marks on an actor's animation state are kept for real.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The actor returns to its default animation (none exists yet).
void Ball_RestoreActorDefaultAnim(GAME_ACTOR* actor);
// Clears the state's hold mark and 10-second contact flag (flag 0, time
// +infinity) and its history block; an actor in the action state also has
// its state scratch reset.
void Ball_ClearActorStateMarks(GAME_ACTOR* actor);
