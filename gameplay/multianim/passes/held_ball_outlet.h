// The held-ball outlet: a player standing with the ball in a held state
// (categories 0x14 and 0x15) looks for a team-mate to pass to and, once
// his deadline has passed, calls a time-out or passes to the best mate he
// has. The behaviour row's update; its pusher sets the deadline. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/order/behavior_stack_types.h"

struct GAME_ACTOR;

constexpr float MULTIANIM_OUTLET_NEAR = 335.28f;  // before the deadline
constexpr float MULTIANIM_OUTLET_FAR = 762.0f;    // after it
constexpr uint32_t MULTIANIM_OUTLET_SITUATION = 0x20140u;

struct MULTIANIM_OUTLET_PARAMS {
  float deadline;  // gameplay seconds
};

extern const BEHAVIOR_DESC MultiAnim_HeldBallOutletRow;

// The score a mate must beat for the rating (rating 11): 0.4 at 40 rising
// to 0.75 at 75, then to 0.95 at 90, held at both ends.
float MultiAnim_GetOutletThreshold(int32_t rating);

// The score of a pass from the passer to the mate: the current option's
// openness of the move decision built with the outlet's situation flags.
// Drills and tests may replace it; null restores that score.
using MULTIANIM_OUTLET_SCORE = float (*)(GAME_ACTOR* passer, GAME_ACTOR* mate);
void MultiAnim_SetOutletScore(MULTIANIM_OUTLET_SCORE score);

// The row pushed for the actor, its deadline 3 to 5 s from now (3 + 2u);
// the new entry, or the scratch entry of a full stack, or null without a
// stack.
constexpr float MULTIANIM_OUTLET_WAIT = 3.0f;
constexpr float MULTIANIM_OUTLET_WAIT_SPREAD = 2.0f;
BEHAVIOR_ENTRY* MultiAnim_PushHeldBallOutlet(GAME_ACTOR* actor);

// 1 pops the row (no ball, or not in a held state), 0 keeps it: the best
// valid mate within reach is passed to when his score beats the threshold;
// past the deadline a time-out is called when the team may call one, else
// the best mate gets the pass whatever his score.
int32_t MultiAnim_UpdateHeldBallOutlet(GAME_ACTOR* actor, void* params);
