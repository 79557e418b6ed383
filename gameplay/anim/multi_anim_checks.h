// What the multi-actor candidate searches ask of the animation runtime: the
// participant count drawn over a candidate table, whether an animation is
// in use, and whether the participants' current animations block a match.
// No multi-actor animation plays yet: none is in use and none blocks, until
// the runtime's answers are installed (MultiAnim_SetAnimChecks; null
// restores the world without them). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/multi_anim_candidate.h"

struct MULTIANIM_ANIM_CHECKS {
  int32_t (*is_animation_in_use)(const ANIM_CLIP* animation);
  int32_t (*is_blocked_by_participants)(const MULTI_ANIM_MATCH* match);
};
// The table is copied.
void MultiAnim_SetAnimChecks(const MULTIANIM_ANIM_CHECKS* checks);

// Over the candidates that pass the masks, in table order, a weighted
// reservoir draw (one draw of the game generator per passing candidate,
// kept when below weight / running sum) of the drawn candidate's number of
// participant entries (up to the first role 0, at most 4); 0 when none is
// drawn.
int32_t MultiAnim_PickParticipantCount(int32_t count, const MULTI_ANIM_CANDIDATE* table,
                                       const MULTI_ANIM_SITUATION_MASKS& masks);
int32_t MultiAnim_IsAnimationInUse(const ANIM_CLIP* animation);
int32_t MultiAnim_IsBlockedByParticipants(const MULTI_ANIM_MATCH* match);
