#include "gameplay/teamai/quick_decision.h"

namespace quick_decision_local {
TEAMAI_QUICK_DECISION decision = nullptr;
}  // namespace quick_decision_local

void TeamAI_SetQuickDecision(TEAMAI_QUICK_DECISION decision) { quick_decision_local::decision = decision; }

int32_t TeamAI_TryQuickDecision(GAME_ACTOR* actor, int32_t mode, int32_t flag) {
  return actor && quick_decision_local::decision ? quick_decision_local::decision(actor, mode, flag) : 0;
}
