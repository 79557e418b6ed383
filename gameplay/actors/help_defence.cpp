#include "gameplay/actors/help_defence.h"

#include "gameplay/actors/game_actor.h"

namespace help_defence_local {
HELP_DEFENCE_STATE state{};
DEFENCE_SLOT_RECORD slots[6];  // by court slot 1..5
}  // namespace help_defence_local

HELP_DEFENCE_STATE* Actor_GetHelpDefenceState() { return &help_defence_local::state; }

void Actor_ClearHelpDefence() {
  help_defence_local::state = HELP_DEFENCE_STATE{};
  for (DEFENCE_SLOT_RECORD& r : help_defence_local::slots) r = DEFENCE_SLOT_RECORD{};
}

DEFENCE_SLOT_RECORD* Actor_GetDefenceRecord(const GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  return slot >= 1 && slot <= 5 ? &help_defence_local::slots[slot] : nullptr;
}
