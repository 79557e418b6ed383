// The ball handler's stick turn: an actor turned toward a stick offset at a
// limited rate (200 degrees a second, 150 in the reach-back category 0x2a)
// over the gameplay frame step.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Turns the actor by the 16-bit offset, limited to the rate times the frame
// step; returns the turn applied (0 without a physics record).
int32_t Ball_StepTurn(GAME_ACTOR* actor, int32_t offset);
