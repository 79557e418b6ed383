// Turning an actor towards its locomotion input at a limited rate, about
// its pivot foot (foot_lock.h). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Turns by the input direction's difference from the facing target, at
// most trunc(frame time x rate) angle units (rate in units per second):
// the root first moves so that a pivot foot keeps its place, then the
// facing target, the player's heading, the physics facing and the frame's
// turn take the turn. Nothing while the input's magnitude is 0.
void Anim_TurnTowardsInput(GAME_ACTOR* actor, float rate);
