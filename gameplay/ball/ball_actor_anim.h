// The ball physics' hold on actors' animations before ball animations
// exist: an actor's default animation is no animation, so there is nothing
// to return to; a release frees the ball the actor holds into the state
// asked. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The actor returns to its default animation (none exists yet).
void Ball_RestoreActorDefaultAnim(GAME_ACTOR* actor);
// The ball the actor holds leaves its hands in that ball state; nothing
// when it holds none.
void Ball_ReleaseFromHolder(GAME_ACTOR* holder, int32_t state);
