#include "gameplay/anim/choice/decision_reads.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/teamai/states/dribble_state.h"

int32_t Anim_GetStanceKind(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || s->desc != &DRIBBLE_STATE) return -1;
  const DRIBBLE_ENTRY* e = Anim_StateParams<DRIBBLE_SCRATCH>(s)->entry;
  return e && e->kind >= 0 && e->kind < DRIBBLE_KIND_COUNT ? e->kind : -1;
}

uint32_t Anim_GetStanceKindFlags(const GAME_ACTOR* actor) {
  const int32_t kind = Anim_GetStanceKind(actor);
  return kind >= 0 ? DRIBBLE_KIND_TABLE[kind].class_bits : 0u;
}

float Anim_GetStateValue(const GAME_ACTOR*) { return 0.0f; }
