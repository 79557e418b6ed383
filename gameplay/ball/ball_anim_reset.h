// The ball code's returns of an actor to its default animation state.
// No animation state descriptor exists yet, so the default state is the
// empty one every record starts in: the actor's named script ends (none
// runs) and its record is left without a state. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Ends the actor's scripted state and switches it back to its default state.
void Ball_RestoreActorDefaultAnim(GAME_ACTOR* actor);
// The default-animation reset after a player swap (mode 0).
void Ball_ResetActorAnim(GAME_ACTOR* actor, int32_t mode);
