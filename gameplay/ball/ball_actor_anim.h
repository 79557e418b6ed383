// The ball physics' hold on actors' animations before ball animations
// exist: an actor's default animation is no animation, so there is nothing
// to return to. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The actor returns to its default animation (none exists yet).
void Ball_RestoreActorDefaultAnim(GAME_ACTOR* actor);
