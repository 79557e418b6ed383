// The start of a locomotion kind, until the ball module's ten handlers of
// their own exist: one handler for every kind. It makes the pending
// selection active, plays its entry (anew at its lead-in with the lead-in
// turn when the playing clip must restart, else the playing clip follows
// the entry's rate), writes the applied measurement toward the entry's turn
// and accepts the change bits it was given. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The bits given when it committed; 0 (nothing changed) outside the
// locomotion state or for a pending entry without an animation.
uint32_t Ball_StartLocomotionKind(GAME_ACTOR* actor, uint32_t flags);
