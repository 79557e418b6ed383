// What the multi-actor candidate searches ask of the animation runtime:
// whether an animation is in use, and whether the participants' current
// animations block a match (the participant count is drawn by
// Anim_PickWeightedGroup, candidate_pickers.h).
// No multi-actor animation plays yet: none is in use and none blocks, until
// the runtime's answers are installed (MultiAnim_SetAnimChecks; null
// restores the world without them). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/clips/multi_anim_types.h"

struct MULTIANIM_ANIM_CHECKS {
  int32_t (*is_animation_in_use)(const ANIM_CLIP* animation);
  int32_t (*is_blocked_by_participants)(const MULTI_ANIM_MATCH* match);
};
// The table is copied.
void MultiAnim_SetAnimChecks(const MULTIANIM_ANIM_CHECKS* checks);
const MULTIANIM_ANIM_CHECKS& MultiAnim_GetAnimChecks();

int32_t MultiAnim_IsAnimationInUse(const ANIM_CLIP* animation);
int32_t MultiAnim_IsBlockedByParticipants(const MULTI_ANIM_MATCH* match);
