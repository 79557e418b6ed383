/*
 * Keeps one static record per side and court slot, handed out by pointer so that writers and
 * readers share it until the reset.
 */
#include "gameplay/actors/core/actor_slot_records.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"

namespace actor_slot_records_local {
ACTOR_SLOT_RECORD records[2][5] = {};
}

ACTOR_SLOT_RECORD* Actor_GetSlotRecord(const GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !actor->team) return nullptr;
  const int32_t side = actor->team->side_index, slot = Actor_GetCourtSlot(actor);
  if (side < 0 || side > 1 || slot < 1 || slot > 5) return nullptr;
  // Slots count from 1 and the array from 0: side 1, slot 5 is records[1][4].
  return &actor_slot_records_local::records[side][slot - 1];
}

void Actor_ResetSlotRecords() {
  for (auto& side : actor_slot_records_local::records)
    for (ACTOR_SLOT_RECORD& r : side) r = ACTOR_SLOT_RECORD{};
}
