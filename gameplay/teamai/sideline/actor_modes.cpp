#include "gameplay/teamai/sideline/actor_modes.h"

#include "gameplay/actors/core/game_actor.h"

namespace actor_modes_local {

// Actor ids run over every kind of a match; the pools hold 107 actors.
constexpr int32_t kRecords = 128;
TEAMAI_ACTOR_MODE records[kRecords] = {};

}  // namespace actor_modes_local

TEAMAI_ACTOR_MODE* TeamAI_GetActorMode(const GAME_ACTOR* actor) {
  if (!actor || actor->id < 0 || actor->id >= actor_modes_local::kRecords) return nullptr;
  return &actor_modes_local::records[actor->id];
}

void TeamAI_SetActorMode(GAME_ACTOR* actor, int32_t mode) {
  if (TEAMAI_ACTOR_MODE* r = TeamAI_GetActorMode(actor)) *r = {mode, TEAMAI_MODE_SWITCHED};
}

void TeamAI_RelaxActorMode(GAME_ACTOR* actor) {
  TEAMAI_ACTOR_MODE* r = TeamAI_GetActorMode(actor);
  if (r && r->state == TEAMAI_MODE_SWITCHED) r->state = TEAMAI_MODE_RELAXED;
}

void TeamAI_ResetActorModes() {
  for (TEAMAI_ACTOR_MODE& r : actor_modes_local::records) r = {};
}

int32_t TeamAI_StartScriptedMove(GAME_ACTOR*, const float*, const void*, int32_t, float, float, float) { return 0; }

void TeamAI_StartCallReaction(GAME_ACTOR*, int32_t, int32_t) {}
