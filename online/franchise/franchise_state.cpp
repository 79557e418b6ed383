/*
 * Owns the single static state block and guards access to its team-order table, which starts at
 * zero.
 */
#include "online/franchise/franchise_state.h"

#include "league/roster/roster_data.h"

namespace franchise_state_local {
ONLINE_FRANCHISE_STATE state = {};
}

void* Online_GetFranchiseState() { return &franchise_state_local::state; }

void Online_SetFranchiseTeamOrderEntry(void* state, int32_t index, int32_t value) {
  // The stats check guards writing alone; reading works at any time. A refused write is silent.
  if (!state || index < 0 || index >= ONLINE_FRANCHISE_TEAM_ORDER_COUNT || !RosterData_CanWriteStats()) return;
  static_cast<ONLINE_FRANCHISE_STATE*>(state)->team_order[index] = value;
}

int32_t Online_GetFranchiseTeamOrderEntry(const void* state, int32_t index) {
  if (!state || index < 0 || index >= ONLINE_FRANCHISE_TEAM_ORDER_COUNT) return 0;
  return static_cast<const ONLINE_FRANCHISE_STATE*>(state)->team_order[index];
}
