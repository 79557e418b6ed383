// The franchise engine's cycle step and the per-slot user-control words
// that the league queries ask about. No season engine runs the cycle yet,
// so the step has nothing to do; the words keep what is set (all 0 at
// start). Main thread.
#pragma once
#include <cstdint>

void Franchise_RunCycleStep(int32_t argument);

constexpr int32_t FRANCHISE_USER_CONTROL_SLOTS = 30;
// Outside 0..29: reads 0, stores nothing.
int32_t Franchise_IsTeamUserControlled(int32_t slot);
void Franchise_SetTeamUserControlled(int32_t slot, int32_t value);
