#include "gameplay/teamai/catch_checks.h"

namespace catch_checks_local {
TEAMAI_CATCH_CHECKS checks = {};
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
