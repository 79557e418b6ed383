/*
 * Defines two rows whose update always returns 0, so they mark an actor's state and leave only
 * when other code pops them.
 */
#include "gameplay/behavior/behavior_moves.h"

#include "gameplay/actors/game_actor.h"

namespace behavior_moves_local {
int32_t Stay(GAME_ACTOR*, void*) { return 0; }
}  // namespace behavior_moves_local

const BEHAVIOR_DESC Behavior_PlayWait = {behavior_moves_local::Stay, nullptr, 0, &Behavior_PlayWait};
const BEHAVIOR_DESC Behavior_MoveTo = {behavior_moves_local::Stay, nullptr, 0, &Behavior_MoveTo};

BEHAVIOR_ENTRY* Behavior_PushMoveTo(GAME_ACTOR* actor, const float target[4], int32_t mode, int32_t wait,
                                    int32_t word) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_MoveTo);
  BEHAVIOR_MOVE_TO_PARAMS* p = Behavior_GetParams<BEHAVIOR_MOVE_TO_PARAMS>(e);
  // Covers both a null actor and a full stack, since Behavior_Push returns null for either and
  // Behavior_GetParams passes it on.
  if (!p) return nullptr;
  // A null target is stored as the origin rather than rejected.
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
