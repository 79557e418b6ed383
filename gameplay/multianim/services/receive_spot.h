// Where an inbound receiver waits for the ball. Multi-actor animations
// place no receive spots yet, so the spot is where the receiver stands.
// Main thread only.
#pragma once

struct GAME_ACTOR;

// Writes the spot (x, 0, z, 1) into the first four floats of the block.
void MultiAnim_GetReceiveSpot(const GAME_ACTOR* actor, float spot[4]);
