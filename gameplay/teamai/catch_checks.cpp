#include "gameplay/teamai/catch_checks.h"

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/game_type_current.h"
#include "gameplay/gametype/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"

namespace catch_checks_local {
TEAMAI_CATCH_CHECKS checks = {};
// Rule word 0's bit for the backcourt violation.
constexpr int32_t kBackcourtRuleWord = 0;
constexpr int32_t kBackcourtRuleBit = 2;
}  // namespace catch_checks_local

void TeamAI_SetCatchChecks(const TEAMAI_CATCH_CHECKS* checks) {
  catch_checks_local::checks = checks ? *checks : TEAMAI_CATCH_CHECKS{};
}
const TEAMAI_CATCH_CHECKS& TeamAI_GetCatchChecks() { return catch_checks_local::checks; }

int32_t TeamAI_CanCatch(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  const TEAMAI_CATCH_CHECKS& c = catch_checks_local::checks;
  return c.can_catch ? c.can_catch(passer, receiver) : 0;
}

int32_t TeamAI_CanPassTo(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t pass_kind) {
  const TEAMAI_CATCH_CHECKS& c = catch_checks_local::checks;
  return c.can_pass_to ? c.can_pass_to(passer, receiver, pass_kind) : 0;
}

int32_t TeamAI_IsBackcourtExempt(const GAME_ACTOR* passer) {
  if (!passer || !passer->physics || !passer->team) return 1;
  if (GameMode_GetPlayType() == 3) {
    const int32_t o = GameMode_GetPlayTypeOption();
    if (o != 1 && o != 2 && o != 4) return 1;
  }
  if (!GameType_TestRuleBit(catch_checks_local::kBackcourtRuleWord, catch_checks_local::kBackcourtRuleBit)) return 1;
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL) return 1;
  return passer->physics->position[2] * static_cast<float>(Actor_GetAttackDirection(passer->team)) < 0.0f ? 1 : 0;
}
