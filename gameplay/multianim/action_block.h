// What the dispatcher and the state-scratch reset ask of the action state's
// step and action block. No action step runs yet, so ending one ends
// nothing; the reset's history option clears the state's history block and
// its time/move pair. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_STATE;
struct GAME_ACTOR;

constexpr uint32_t MULTIANIM_RESET_HISTORY = 1u << 10;

void MultiAnim_EndActionStep(GAME_ACTOR* actor, int32_t next_step);
void MultiAnim_ResetActionBlock(ANIM_STATE* state, uint32_t options);
