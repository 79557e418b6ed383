#include "gameplay/teamai/floor_spots.h"

#include <cfloat>

#include "gameplay/actors/game_actor.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/slot_states.h"

namespace floor_spots_local {
float spot_change_time = 0.0f;
}  // namespace floor_spots_local

void TeamAI_TakeSpot(GAME_ACTOR*, int32_t) {}
int32_t TeamAI_FillFreeSpot(GAME_ACTOR*, int32_t) { return 0; }
float TeamAI_GetSpotChangeTime() { return floor_spots_local::spot_change_time; }
void TeamAI_SetSpotChangeTime(float time) { floor_spots_local::spot_change_time = time; }

void TeamAI_MarkOffenceSlotAction(GAME_ACTOR* actor, int32_t state) {
  if (!actor || !actor->team || actor->team != Rules_GetState()->offence) return;
  if (TEAMAI_SLOT_RECORD* r = TeamAI_GetSlotRecord(actor)) r->state = state;
  floor_spots_local::spot_change_time = FLT_MAX;
}

void TeamAI_ResetFloorSpots() { floor_spots_local::spot_change_time = 0.0f; }
