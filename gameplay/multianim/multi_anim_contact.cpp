#include "gameplay/multianim/multi_anim_contact.h"

#include "gameplay/anim/anim_state.h"

int32_t MultiAnim_IsInContactState(const ANIM_STATE* state) {
  if (!state || !state->desc) return 0;
  return static_cast<int32_t>(state->desc->id >> 24) == MULTIANIM_CONTACT_CATEGORY ? 1 : 0;
}

int32_t MultiAnim_CheckPlayerContact(GAME_ACTOR*, GAME_ACTOR*, int32_t) { return 0; }
