#include "gameplay/rules/flow/inbound_plan.h"

namespace inbound_plan_local {
RULES_INBOUND_PLAN plan = {};
constexpr int32_t kKindOfRow[5] = {RULES_INBOUND_PLAIN_PLAY, 9, 10, 12, 11};
}  // namespace inbound_plan_local

int32_t Rules_GetInboundPlayKind(int32_t row) {
  return row >= 1 && row <= 4 ? inbound_plan_local::kKindOfRow[row] : RULES_INBOUND_PLAIN_PLAY;
}

void Rules_SetInboundPlan(int32_t receiver_slot, int32_t inbounder_slot, int32_t play_row) {
  inbound_plan_local::plan = RULES_INBOUND_PLAN{1, receiver_slot, inbounder_slot, Rules_GetInboundPlayKind(play_row)};
}

const RULES_INBOUND_PLAN* Rules_GetInboundPlan() {
  return inbound_plan_local::plan.set ? &inbound_plan_local::plan : nullptr;
}

void Rules_ClearInboundPlan() { inbound_plan_local::plan = {}; }
