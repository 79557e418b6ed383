#include "gameplay/rules/court/attack_phase.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace attack_phase_local {
constexpr int32_t kAttackPhase = 6;
}  // namespace attack_phase_local

void Rules_EnterAttackPhase(GAME_ACTOR* actor) {
  if (!actor || !actor->team || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  Actor_SetPossessionPhase(actor->team->control, attack_phase_local::kAttackPhase);
}

int32_t Rules_IsHalfCourtGame() { return Rules_GetState()->half_court ? 1 : 0; }
