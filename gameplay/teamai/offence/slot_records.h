// The per-slot records of each team's AI that the behaviour decisions read:
// the floor-spot index of each court slot (0 none; the offence slot
// record's spot, slot_states.h), the special-defence
// pair of each court slot (the alternative mark and the designated
// double-team partner) and the double-team slot table. No team-AI routine
// fills them yet, so they hold what tests and the decision code write and
// are cleared at game start. The assignment point is the
// actor core's assignment record's. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t OFFENCE_SLOT_RECORDS = 6;  // court slots 1..5; 0 unused

struct TEAMAI_SLOT_DEFENCE {
  GAME_ACTOR* first;
  GAME_ACTOR* second;
};

void TeamAI_ResetSlotRecords();
// 0 for a side outside 0..1 or a slot outside 1..5.
int32_t TeamAI_GetSlotSpotIndex(int32_t side, int32_t slot);
void TeamAI_SetSlotSpotIndex(int32_t side, int32_t slot, int32_t index);
// The record of the attacker's court slot kept by the team guarding him;
// null without one.
TEAMAI_SLOT_DEFENCE* TeamAI_GetSlotDefence(const GAME_ACTOR* attacker);
// The double-team table's entry for the defender's slot (0 none).
int32_t TeamAI_GetDoubleTeamSlot(const GAME_ACTOR* defender);
void TeamAI_SetDoubleTeamSlot(int32_t side, int32_t slot, int32_t value);
// 1 and the target point of the actor's assignment record; 0 and (0, 0, 0, 1)
// without one.
int32_t TeamAI_GetAssignmentPoint(const GAME_ACTOR* actor, float out[4]);
