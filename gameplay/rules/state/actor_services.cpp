#include "gameplay/rules/state/actor_services.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"

namespace actor_services_local {
RULES_TRANSFORM_ENTRY transforms[RULES_TRANSFORM_ENTRIES];
}  // namespace actor_services_local
namespace ASL = actor_services_local;

void Rules_ClearParamBlock(RULES_PARAM_BLOCK* record, int32_t value) {
  if (!record) return;
  *record = RULES_PARAM_BLOCK{};
  record->words[0] = value;
}

int32_t Anim_OnDeflectTouch(GAME_ACTOR* actor, GAME_ACTOR* other) {
  if (!actor || !other || !actor->anim_state) return 0;
  const ActorAiRecord* own = Actor_GetAiRecord(actor);
  const ActorAiRecord* theirs = Actor_GetAiRecord(other);
  if (!own || !theirs) return 0;
  if (!(theirs->ai_flags & RULES_DEFLECT_TOUCH_ACTIONS)) return 0;
  if (own->action_timer >= theirs->action_timer) return 0;
  return actor->anim_state->time_in_state < RULES_DEFLECT_TOUCH_WINDOW ? 1 : 0;
}

RULES_TRANSFORM_ENTRY* Rules_GetTransformEntry(int32_t index) {
  return index >= 0 && index < RULES_TRANSFORM_ENTRIES ? &ASL::transforms[index] : nullptr;
}

// No other per-game actor data block exists yet: the transform entries are
// all there is to reset.
void Actor_ResetExtraBlocks() {
  for (int32_t i = 0; i < RULES_TRANSFORM_ENTRIES; ++i)
    ASL::transforms[i] = RULES_TRANSFORM_ENTRY{{1.0f, 0.0f, 0.0f, 0.0f}, 1.0f, i};
}
