// Turning an actor towards its locomotion input at a limited rate. Without
// foot locking the turn is not corrected for a pivot foot. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Turns the facing target, the player's heading and the physics facing by
// the input direction's difference from the facing target, at most
// trunc (frame time x rate) angle units; nothing while the input's
// magnitude is 0.
void Anim_TurnTowardsInput(GAME_ACTOR* actor, float rate);
