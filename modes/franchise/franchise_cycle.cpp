/*
 * Stores one control word per team slot in a static array; a word is kept as given, not reduced to
 * 0 or 1, and the range checks guard the array index.
 */
#include "modes/franchise/franchise_cycle.h"

namespace franchise_cycle_local {
int32_t user_control[FRANCHISE_USER_CONTROL_SLOTS] = {};
}  // namespace franchise_cycle_local

void Franchise_RunCycleStep(int32_t) {}

int32_t Franchise_IsTeamUserControlled(int32_t slot) {
  if (slot < 0 || slot >= FRANCHISE_USER_CONTROL_SLOTS) return 0;
  return franchise_cycle_local::user_control[slot];
}
void Franchise_SetTeamUserControlled(int32_t slot, int32_t value) {
  if (slot < 0 || slot >= FRANCHISE_USER_CONTROL_SLOTS) return;
  franchise_cycle_local::user_control[slot] = value;
}
