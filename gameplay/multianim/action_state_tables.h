// The action state's tables as the multi-actor code keeps them: the
// facing-mode table (17 modes, each answering the wanted 16-bit facing),
// the step handlers by action kind (ten), and the default callback of the
// action-input rows. Only the modes and the handler that the animation
// share provides are filled (modes 4, 5, 8, 9, 10 and 12; the handler of
// kind 0); an empty mode keeps the actor's facing and an empty handler
// steps nothing (result 0). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/stick_gestures.h"

struct GAME_ACTOR;

constexpr int32_t MULTIANIM_FACING_MODES = 17;
constexpr int32_t MULTIANIM_ACTION_KINDS = 10;

using MULTIANIM_FACING_FN = int32_t (*)(GAME_ACTOR* actor);
using MULTIANIM_ACTION_STEP_FN = uint32_t (*)(GAME_ACTOR* actor, uint32_t request_bits);

extern const MULTIANIM_FACING_FN MULTIANIM_FACING_MODE_TABLE[MULTIANIM_FACING_MODES];
extern const MULTIANIM_ACTION_STEP_FN MULTIANIM_ACTION_STEP_TABLE[MULTIANIM_ACTION_KINDS];

// The wanted facing of the mode; records it as the state's last chosen
// mode. A mode outside 0..16 or without a function: the actor's facing.
int32_t MultiAnim_GetModeFacing(GAME_ACTOR* actor, int32_t mode);
// The step handler of the kind; 0 for a kind without one.
uint32_t MultiAnim_RunActionStep(GAME_ACTOR* actor, int32_t kind, uint32_t request_bits);

// The default input-row callback: in the action state, the input mask word
// := the row's input word (bits 12 and 13 dropped when both are set) and
// bit 15 of the action flag word cleared.
void MultiAnim_RecordActionInput(GAME_ACTOR* actor, STICK_GESTURE_PATTERN* row);
