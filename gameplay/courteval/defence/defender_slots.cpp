#include "gameplay/courteval/defence/defender_slots.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/state/rules_state.h"

namespace defender_slots_local {
COURTEVAL_DEFENDER_SLOT slots[5] = {};
COURTEVAL_OPPONENT_SLOT opponents[5] = {};
}  // namespace defender_slots_local

COURTEVAL_DEFENDER_SLOT* CourtEval_GetDefenderSlot(int32_t court_slot) {
  return court_slot >= 1 && court_slot <= 5 ? &defender_slots_local::slots[court_slot - 1] : nullptr;
}

COURTEVAL_OPPONENT_SLOT* CourtEval_GetOpponentSlot(int32_t court_slot) {
  return court_slot >= 1 && court_slot <= 5 ? &defender_slots_local::opponents[court_slot - 1] : nullptr;
}

void CourtEval_ResetDefenderSlots() {
  for (COURTEVAL_DEFENDER_SLOT& s : defender_slots_local::slots) s = COURTEVAL_DEFENDER_SLOT{};
  for (COURTEVAL_OPPONENT_SLOT& s : defender_slots_local::opponents) s = COURTEVAL_OPPONENT_SLOT{};
}

void CourtEval_SetDefenceBallTarget(GAME_ACTOR* player) {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  GAME_ACTOR* target = player && offence && player->team == offence ? player : nullptr;
  for (COURTEVAL_DEFENDER_SLOT& s : defender_slots_local::slots) s.ball_target = target;
}

float CourtEval_GetSlotReactionTime(int32_t court_slot) {
  const COURTEVAL_DEFENDER_SLOT* s = CourtEval_GetDefenderSlot(court_slot);
  return s ? GameTimer_GetRootSeconds() - s->reaction_start : 0.0f;
}

void CourtEval_RestartSlotReactionTimer(int32_t court_slot, float value) {
  if (COURTEVAL_DEFENDER_SLOT* s = CourtEval_GetDefenderSlot(court_slot))
    s->reaction_start = GameTimer_GetRootSeconds() - value;
}
