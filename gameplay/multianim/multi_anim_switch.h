// The multi-actor state switch: a switch that also loads the new state's
// parameter block and forces the next step to re-evaluate the move; and the
// move check and player hooks the behaviours ask of the multi-actor code.
// Main thread only.
#pragma once
#include <cstdint>

struct ANIM_STATE_DESC;
struct GAME_ACTOR;

// Unless the actor's state is locked: the old exit, the previous pair, time
// 0, move index -1, the block copied in (the 0x4E fill without one), the
// new enter. Non-zero when it switched.
int32_t MultiAnim_SwitchAnimState(GAME_ACTOR* actor, const ANIM_STATE_DESC* state, const void* params);
// 1 when a multi-actor move may start for the actor: no multi-actor
// animation holds anybody yet, so every actor may.
int32_t MultiAnim_CanStartMove(const GAME_ACTOR* actor);
// Runs player hook n of the multi-actor code for the actor; no hook is
// written yet, so nothing happens.
void MultiAnim_RunPlayerHook(GAME_ACTOR* actor, int32_t hook);
