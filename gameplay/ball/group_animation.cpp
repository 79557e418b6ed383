#include "gameplay/ball/group_animation.h"

namespace group_animation_local {
int32_t starts = 0;
}

void Ball_StartGroupAnimation(BEHAVIOR_GROUP* group, int32_t) {
  if (group) ++group_animation_local::starts;
}
int32_t Ball_GetGroupAnimationStarts() { return group_animation_local::starts; }
void Ball_ResetGroupAnimationStarts() { group_animation_local::starts = 0; }
