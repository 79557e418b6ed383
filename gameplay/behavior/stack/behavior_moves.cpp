#include "gameplay/behavior/stack/behavior_moves.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/offence/holder_decision_rows.h"
#include "gameplay/rules/court/rules_court.h"

int32_t Behavior_UpdatePlayWait(GAME_ACTOR* actor, void*) {
  Behavior_ReleaseControls(actor);
  if (actor && actor->controller) actor->controller->stick_magnitude = 0.0f;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateMoveTo(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  const BEHAVIOR_MOVE_TO_PARAMS* p = static_cast<const BEHAVIOR_MOVE_TO_PARAMS*>(params);
  // A holder sent to a play's spot behind him turns there first.
  if (Behavior_SteerHolderTo(actor, p->target, 1.0f, 0.0f) != RULES_STEER_ARRIVED) return BEHAVIOR_STAY;
  return p->wait ? BEHAVIOR_STAY : BEHAVIOR_POP_AND_RUN;
}

const BEHAVIOR_DESC Behavior_PlayWait = {Behavior_UpdatePlayWait, nullptr, 0, &Behavior_PlayWait};
const BEHAVIOR_DESC Behavior_MoveTo = {Behavior_UpdateMoveTo, nullptr, 0, &Behavior_MoveTo};

BEHAVIOR_ENTRY* Behavior_PushMoveTo(GAME_ACTOR* actor, const float target[4], int32_t mode, int32_t wait,
                                    int32_t word) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_MoveTo);
  BEHAVIOR_MOVE_TO_PARAMS* p = Behavior_GetParams<BEHAVIOR_MOVE_TO_PARAMS>(e);
  if (!p) return nullptr;
  for (int32_t i = 0; i < 4; ++i) p->target[i] = target ? target[i] : 0.0f;
  p->mode = mode;
  p->wait = wait;
  p->word = word;
  return e;
}

int32_t Behavior_IsOnlyWaitRow(GAME_ACTOR* actor) {
  const BEHAVIOR_STACK* s = actor ? actor->behavior_stack : nullptr;
  return s && s->count == 1 && s->entries[0].row == &Behavior_PlayWait ? 1 : 0;
}
