#include "presentation/arena/models/sideline_staff.h"

#include "league/roster/roster_lookup.h"
#include "render/playermodel/model_parts.h"

namespace sideline_staff_local {
ARENA_SIDELINE_SERVICES services;

const PLAYERDATA* Model(int32_t slot) {
  return slot >= 0 && slot < ARENA_STAFF_SLOTS && services.PlayerModel_GetCoachModel
             ? services.PlayerModel_GetCoachModel(slot)
             : nullptr;
}
}  // namespace sideline_staff_local

namespace SSL = sideline_staff_local;

void Arena_SetSidelineServices(const ARENA_SIDELINE_SERVICES* s) { SSL::services = s ? *s : ARENA_SIDELINE_SERVICES{}; }
const ARENA_SIDELINE_SERVICES& Arena_GetSidelineServices() { return SSL::services; }

const COACHDATA* Arena_GetSidelineStaff(int32_t slot) {
  if (slot < 0 || slot >= ARENA_STAFF_SLOTS || !SSL::services.Main_GetMatchTeam) return nullptr;
  const TEAMDATA* team = SSL::services.Main_GetMatchTeam(slot & 1);
  return team ? RosterData_GetTeamStaff(team, slot >> 1, 0) : nullptr;
}

int32_t Arena_HaveSidelineStaff() {
  for (int32_t slot = 0; slot < ARENA_STAFF_SLOTS; ++slot)
    if (!Arena_GetSidelineStaff(slot)) return 0;
  return 1;
}

int32_t Arena_HasCoachModel(int32_t slot) { return SSL::Model(slot) ? 1 : 0; }

float Arena_GetCoachHeight(int32_t slot) {
  const PLAYERDATA* p = SSL::Model(slot);
  return p ? PlayerModel_GetHeightScale(p) : ARENA_COACH_HEIGHT_WITHOUT_MODEL;
}

void Arena_ScaleCoachVectors(int32_t slot, float vectors[12]) {
  if (!vectors) return;
  const float s = Arena_GetCoachHeight(slot);
  for (int32_t v = 0; v < 3; ++v)
    for (int32_t k = 0; k < 3; ++k) vectors[4 * v + k] *= s;
}

void Arena_SetCoachPose(int32_t slot, const void* pose) {
  if (SSL::Model(slot) && SSL::services.PlayerModel_SetCoachPose) SSL::services.PlayerModel_SetCoachPose(slot, pose);
}
