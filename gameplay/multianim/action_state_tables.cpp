/*
 * Looks up the facing and step functions of the action state by index and runs them, and stores
 * the input of a matched gesture row in the state's action words. Table slots are null where there
 * is no function, so both lookups test the slot before calling it.
 */
#include "gameplay/multianim/action_state_tables.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/action/action_input.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"

const MULTIANIM_FACING_FN MULTIANIM_FACING_MODE_TABLE[MULTIANIM_FACING_MODES] = {
    nullptr,                        // 0
    nullptr,                        // 1
    nullptr,                        // 2
    nullptr,                        // 3
    Anim_FaceOffenceBasket,         // 4
    Anim_FaceRestartPoint,          // 5
    nullptr,                        // 6
    nullptr,                        // 7
    Anim_FaceOwnBasket,             // 8
    Anim_FaceHeldFacing,            // 9
    Anim_FaceTowardBasketHalfTurn,  // 10
    nullptr,                        // 11
    Anim_FaceLineUpSpot,            // 12
    nullptr,                        // 13
    nullptr,                        // 14
    nullptr,                        // 15
    nullptr,                        // 16
};

// Kind 0 alone has a handler; the other nine kinds make MultiAnim_RunActionStep return 0.
const MULTIANIM_ACTION_STEP_FN MULTIANIM_ACTION_STEP_TABLE[MULTIANIM_ACTION_KINDS] = {
    Anim_StepActionKind0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

int32_t MultiAnim_GetModeFacing(GAME_ACTOR* actor, int32_t mode) {
  if (!actor) return 0;
  if (mode < 0 || mode >= MULTIANIM_FACING_MODES) return actor->physics ? actor->physics->facing : 0;
  // The mode is recorded before the lookup, so a mode with an empty slot is remembered too, while
  // one out of range leaves the old mode.
  if (actor->anim_state) actor->anim_state->facing_mode = mode;
  const MULTIANIM_FACING_FN fn = MULTIANIM_FACING_MODE_TABLE[mode];
  if (fn) return fn(actor);
  return actor->physics ? actor->physics->facing : 0;
}

uint32_t MultiAnim_RunActionStep(GAME_ACTOR* actor, int32_t kind, uint32_t request_bits) {
  if (!actor || kind < 0 || kind >= MULTIANIM_ACTION_KINDS || !MULTIANIM_ACTION_STEP_TABLE[kind]) return 0;
  return MULTIANIM_ACTION_STEP_TABLE[kind](actor, request_bits);
}

void MultiAnim_RecordActionInput(GAME_ACTOR* actor, STICK_GESTURE_PATTERN* row) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  // The action words are read only under the action state's own descriptor; in another state
  // nothing is written.
  if (!s || s->desc != &ANIM_STATE_ACTION || !row) return;
  ANIM_ACTION_WORDS* w = Anim_ActionWords(s);
  uint32_t input = row->reserved & 0xffffu;
  // Both bits together cancel out: 0x3005 becomes 0x0005, while 0x1005 stays as it is.
  if ((input & 0x3000u) == 0x3000u) input &= ~0x3000u;
  // The upper 16 bits of the mask word are kept.
  w->input_mask = (w->input_mask & ~0xffffu) | input;
  w->action_flags &= ~(1u << 15);
}
