// The multi-actor state switch: a switch that also loads the new state's
// parameter block and forces the next step to re-evaluate the move.
// Main thread only.
#pragma once
#include <cstdint>

struct ANIM_STATE_DESC;
struct GAME_ACTOR;

// Unless the actor's state is locked: the old exit, the previous pair, time
// 0, move index -1, the block copied in (the 0x4E fill without one), the
// new enter. Non-zero when it switched.
int32_t MultiAnim_SwitchAnimState(GAME_ACTOR* actor, const ANIM_STATE_DESC* state, const void* params);
