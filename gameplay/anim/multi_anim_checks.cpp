#include "gameplay/anim/multi_anim_checks.h"

#include "engine/math/random.h"

namespace multi_anim_checks_local {
MULTIANIM_ANIM_CHECKS checks = {};
}  // namespace multi_anim_checks_local

void MultiAnim_SetAnimChecks(const MULTIANIM_ANIM_CHECKS* checks) {
  multi_anim_checks_local::checks = checks ? *checks : MULTIANIM_ANIM_CHECKS{};
}

int32_t MultiAnim_PickParticipantCount(int32_t count, const MULTI_ANIM_CANDIDATE* table,
                                       const MULTI_ANIM_SITUATION_MASKS& masks) {
  int32_t picked = 0;
  float sum = 0.0f;
  for (int32_t i = 0; table && i < count; ++i) {
    const MULTI_ANIM_CANDIDATE& c = table[i];
    if (!MultiAnim_PassesMasks(c, masks)) continue;
    sum += c.weight;
    const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
    if (!(sum > 0.0f && r < c.weight / sum)) continue;
    picked = 0;
    while (picked < MULTI_ANIM_PARTICIPANTS && c.participants[picked].role != MULTI_ANIM_ROLE_END) ++picked;
  }
  return picked;
}

int32_t MultiAnim_IsAnimationInUse(const ANIM_CLIP* animation) {
  const auto& c = multi_anim_checks_local::checks;
  return c.is_animation_in_use ? c.is_animation_in_use(animation) : 0;
}

int32_t MultiAnim_IsBlockedByParticipants(const MULTI_ANIM_MATCH* match) {
  const auto& c = multi_anim_checks_local::checks;
  return c.is_blocked_by_participants ? c.is_blocked_by_participants(match) : 0;
}
