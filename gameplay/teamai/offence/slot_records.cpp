#include "gameplay/teamai/offence/slot_records.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/offence/slot_states.h"

namespace slot_records_local {
struct SIDE {
  int32_t spots[OFFENCE_SLOT_RECORDS];
  TEAMAI_SLOT_DEFENCE defence[OFFENCE_SLOT_RECORDS];
  int32_t double_slots[OFFENCE_SLOT_RECORDS];
};
SIDE sides[2] = {};

bool Valid(int32_t side, int32_t slot) { return side >= 0 && side < 2 && slot >= 1 && slot < OFFENCE_SLOT_RECORDS; }
int32_t Side(const TEAM_GAME_RECORD* team) { return team ? team->side_index : -1; }
}  // namespace slot_records_local

namespace SRL = slot_records_local;

void TeamAI_ResetSlotRecords() {
  SRL::sides[0] = SRL::SIDE{};
  SRL::sides[1] = SRL::SIDE{};
}

int32_t TeamAI_GetSlotSpotIndex(int32_t side, int32_t slot) {
  const OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecordAt(side, slot);
  return r ? r->spot : 0;
}
void TeamAI_SetSlotSpotIndex(int32_t side, int32_t slot, int32_t index) {
  if (OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecordAt(side, slot)) r->spot = index;
}

TEAMAI_SLOT_DEFENCE* TeamAI_GetSlotDefence(const GAME_ACTOR* attacker) {
  if (!attacker || !attacker->team) return nullptr;
  const int32_t side = SRL::Side(attacker->team->opponent), slot = Actor_GetCourtSlot(attacker);
  return SRL::Valid(side, slot) ? &SRL::sides[side].defence[slot] : nullptr;
}

int32_t TeamAI_GetDoubleTeamSlot(const GAME_ACTOR* defender) {
  const int32_t side = defender ? SRL::Side(defender->team) : -1, slot = Actor_GetCourtSlot(defender);
  return SRL::Valid(side, slot) ? SRL::sides[side].double_slots[slot] : 0;
}
void TeamAI_SetDoubleTeamSlot(int32_t side, int32_t slot, int32_t value) {
  if (SRL::Valid(side, slot)) SRL::sides[side].double_slots[slot] = value;
}

int32_t TeamAI_GetAssignmentPoint(const GAME_ACTOR* actor, float out[4]) {
  if (Actor_GetAssignmentPoint(actor, out)) return 1;
  if (out) out[0] = out[1] = out[2] = 0.0f, out[3] = 1.0f;
  return 0;
}
