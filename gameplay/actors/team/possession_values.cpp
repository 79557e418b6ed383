#include "gameplay/actors/team/possession_values.h"

namespace possession_values_local {
ACTOR_POSSESSION_VALUES g_values{};
}

ACTOR_POSSESSION_VALUES* Actor_GetPossessionValues() { return &possession_values_local::g_values; }

void Actor_ResetPossessionValues() { possession_values_local::g_values = ACTOR_POSSESSION_VALUES{}; }

void Actor_RaiseReplanRequest() { possession_values_local::g_values.replan_request = 1; }

void Actor_SetPostChangeValues() {
  ACTOR_POSSESSION_VALUES& v = possession_values_local::g_values;
  v.post_change[0] = v.steal_flag ? 0.2f : 0.0f;
  v.steal_flag = 0;
  v.post_change[1] = 0.0f;
}
