// The team AI's share of the substitutions of a stoppage as the dead-ball
// flow uses it before the team AI plans substitutions: the regular flow
// plans none, and the swaps that Actor_ApplyPendingSubstitutions files are
// carried out at once, each incoming player taking his slot's actor.
// Main thread only.
#pragma once
#include <cstdint>

struct TeamCoachRecord;

void TeamAI_UpdateStoppageSubstitutions();
// Carries out the swaps filed in the record; its team is the one whose
// record it is (none: nothing).
void TeamAI_PerformSubstitutions(TeamCoachRecord* record);
// Both teams, home first: pending substitutions applied (with the protect
// flag) and carried out; each side's marks cleared.
void TeamAI_ApplyBothTeamsSubstitutions(int32_t protect);
// One side: apply its pending substitutions, clear its mark, and when a
// swap was recorded clear the substitution report, carry them out and
// clear the running mark. The number of swaps.
int32_t TeamAI_ApplySideSubstitutions(TeamCoachRecord* record, int32_t protect);
