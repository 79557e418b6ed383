#include "gameplay/behavior/stack/situation_masks.h"

namespace situation_masks_local {
BEHAVIOR_SITUATION_MASKS_FN source = nullptr;
}  // namespace situation_masks_local

void TeamAI_SetSituationMasksSource(BEHAVIOR_SITUATION_MASKS_FN source) { situation_masks_local::source = source; }

MULTI_ANIM_SITUATION_MASKS TeamAI_GetSituationMasks(GAME_ACTOR* actor, int32_t situation_flag) {
  if (situation_masks_local::source) return situation_masks_local::source(actor, situation_flag);
  return MULTI_ANIM_SITUATION_MASKS{};
}
