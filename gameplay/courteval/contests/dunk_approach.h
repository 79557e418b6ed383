// The hand-over of a placed contest dunk: the dunker (and, for a group
// dunk, the partner) gets a cleared behaviour stack with the dunk-approach
// behaviour on it, whose parameters say where the approach starts, where
// the flight reaches its event-33 point, the spot of the actor, the row and
// its mirror and hang flags. No animation starts here. The behaviour walks
// the dunker to the take-off point (speed 0.7, within 60.96) while the
// partner waits within 121.92 of his spot (holding the ball when the row
// has him feed it: the dunker passes it within 609.6 of that spot); then
// both pop and the dunk contest enters its dunk state (the clip's run-up
// event 1) or its line prompts. Its exit clears assist flag 0x40000.
// The dunk chooser (dunk_contest_update.h) places it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct ANIM_SELECTABLE_DUNK;
struct GAME_ACTOR;

struct COURTEVAL_DUNK_APPROACH {
  float take_off[4];
  float event33[4];
  float spot[4];  // the event-33 point for the dunker, the placed spot for the partner
  const ANIM_SELECTABLE_DUNK* row;
  BEHAVIOR_ACTOR_REF dunker;
  BEHAVIOR_ACTOR_REF partner;  // null for a single-actor dunk
  int32_t flag;         // the dunker's approach flag (not the row's flag bit 0)
  int32_t mirror;
  int32_t hang;
  int32_t is_partner;
};

extern const BEHAVIOR_DESC Behavior_DunkApproach;

// Spot: the event-33 point again without a partner, else the partner's spot.
void CourtEval_StartDunkApproach(GAME_ACTOR* dunker, int32_t flag, const float take_off[4], const float event33[4],
                                 const float spot[4], const ANIM_SELECTABLE_DUNK* row, int32_t mirror, int32_t hang,
                                 GAME_ACTOR* partner);
