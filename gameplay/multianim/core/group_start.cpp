#include "gameplay/multianim/core/group_start.h"

namespace group_start_local {
MULTIANIM_GROUP_START_FN start = nullptr;
}  // namespace group_start_local

void MultiAnim_SetGroupStartService(MULTIANIM_GROUP_START_FN fn) { group_start_local::start = fn; }

int32_t MultiAnim_StartGroupAnimation(const MULTI_ANIM_MATCH* fit) {
  return fit && group_start_local::start ? group_start_local::start(fit) : 0;
}
