/*
 * Answers contact questions from the state id and a fixed category list; the tests between players
 * or on a linked state return 0, and naming a contact actor does nothing.
 */
#include "gameplay/multianim/multi_anim_contact.h"

#include "gameplay/anim/state/anim_state.h"

int32_t MultiAnim_IsInContactState(const ANIM_STATE* state) {
  if (!state || !state->desc) return 0;
  // The shift leaves the top byte alone: id 0x35000012 gives 0x35 and matches.
  return static_cast<int32_t>(state->desc->id >> 24) == MULTIANIM_CONTACT_CATEGORY ? 1 : 0;
}

int32_t MultiAnim_CheckPlayerContact(GAME_ACTOR*, GAME_ACTOR*, int32_t) { return 0; }

int32_t MultiAnim_TestActorStateCategory(int32_t category) {
  switch (category) {
    case 0x0A:
    case 0x16:
    case 0x17:
    case 0x26:
    case 0x27:
    case 0x30:
      return 1;
    default:
      return 0;
  }
}

int32_t MultiAnim_IsState01DReady(const ANIM_STATE*) { return 0; }

void MultiAnim_SetBallContactActor(GAME_BALL*, GAME_ACTOR*) {}
