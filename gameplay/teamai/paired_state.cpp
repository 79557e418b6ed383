#include "gameplay/teamai/paired_state.h"

namespace paired_state_local {
TEAMAI_PAIRED_STATE_FN service = nullptr;
}  // namespace paired_state_local

void TeamAI_SetPairedStateService(TEAMAI_PAIRED_STATE_FN fn) { paired_state_local::service = fn; }

void TeamAI_StartPairedState(GAME_ACTOR* actor, int32_t animation, const float point[4]) {
  if (paired_state_local::service && actor && point) paired_state_local::service(actor, animation, point);
}
