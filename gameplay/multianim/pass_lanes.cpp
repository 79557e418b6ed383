#include "gameplay/multianim/pass_lanes.h"

namespace pass_lanes_local {
MULTIANIM_PASS_LANES lanes = {};
}  // namespace pass_lanes_local

void MultiAnim_SetPassLanes(const MULTIANIM_PASS_LANES* lanes) {
  pass_lanes_local::lanes = lanes ? *lanes : MULTIANIM_PASS_LANES{};
}

int32_t MultiAnim_IsPassLaneClear(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag) {
  if (!passer || !receiver) return 0;
  const MULTIANIM_PASS_LANES& l = pass_lanes_local::lanes;
  return l.is_lane_clear ? (l.is_lane_clear(passer, receiver, flag) ? 1 : 0) : 1;
}

int32_t MultiAnim_IsBusyForPass(GAME_ACTOR* receiver) {
  if (!receiver) return 1;
  const MULTIANIM_PASS_LANES& l = pass_lanes_local::lanes;
  return l.is_busy_for_pass ? (l.is_busy_for_pass(receiver) ? 1 : 0) : 0;
}

int32_t MultiAnim_GetPassKind(GAME_ACTOR*, GAME_ACTOR*) { return 0; }
