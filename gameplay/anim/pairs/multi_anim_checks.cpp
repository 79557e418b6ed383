/*
 * Keeps one copied table of two runtime callbacks and sends both queries through it; a callback
 * left null answers 0, so the queries work before anything is installed, and a new table takes
 * effect from the next query on.
 */
#include "gameplay/anim/pairs/multi_anim_checks.h"

namespace multi_anim_checks_local {
MULTIANIM_ANIM_CHECKS checks = {};
}  // namespace multi_anim_checks_local

void MultiAnim_SetAnimChecks(const MULTIANIM_ANIM_CHECKS* checks) {
  multi_anim_checks_local::checks = checks ? *checks : MULTIANIM_ANIM_CHECKS{};
}
const MULTIANIM_ANIM_CHECKS& MultiAnim_GetAnimChecks() { return multi_anim_checks_local::checks; }

int32_t MultiAnim_IsAnimationInUse(const ANIM_CLIP* animation) {
  const auto& c = multi_anim_checks_local::checks;
  return c.is_animation_in_use ? c.is_animation_in_use(animation) : 0;
}

int32_t MultiAnim_IsBlockedByParticipants(const MULTI_ANIM_MATCH* match) {
  const auto& c = multi_anim_checks_local::checks;
  return c.is_blocked_by_participants ? c.is_blocked_by_participants(match) : 0;
}
