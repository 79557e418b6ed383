#include "gameplay/multianim/scenes/scene_tables.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/scenes/scene_participants.h"

namespace scene_tables_local {
MULTIANIM_GATHER_GROUP* gather = nullptr;
}  // namespace scene_tables_local

int32_t MultiAnim_GetActorSceneEntry(const GAME_ACTOR*, int32_t, int32_t, int32_t*) { return 0; }
int32_t MultiAnim_FindSetSpotCandidate(const GAME_ACTOR*, float[4], int32_t*, uint32_t[4]) { return 0; }

void MultiAnim_ResetScene() {}
int32_t MultiAnim_BuildSceneSlots(int32_t, const TEAM_GAME_RECORD*, int32_t, int32_t, int32_t, MULTIANIM_SCENE_SLOT*,
                                  int32_t) {
  return 0;
}
int32_t MultiAnim_FindSceneSlot(const GAME_ACTOR*, MULTIANIM_SCENE_SLOT*) { return 0; }
void MultiAnim_StartSceneSlot(const MULTIANIM_SCENE_SLOT*) {}
int32_t MultiAnim_IsInSceneState(const GAME_ACTOR* actor) {
  const ANIM_STATE_DESC* d = actor && actor->anim_state ? actor->anim_state->desc : nullptr;
  return d && (d == &SCENE_STANDING_STATE || d == &SCENE_ANIMATED_STATE) ? 1 : 0;
}

MULTIANIM_GATHER_GROUP* MultiAnim_GetGatherGroup(const GAME_ACTOR* actor) {
  MULTIANIM_GATHER_GROUP* g = scene_tables_local::gather;
  if (!g || !actor) return nullptr;
  for (int32_t i = 0; i < g->member_count && i < MULTIANIM_GATHER_MEMBERS; ++i)
    if (g->members[i] == actor) return g;
  return nullptr;
}

void MultiAnim_SetGatherGroup(MULTIANIM_GATHER_GROUP* group) { scene_tables_local::gather = group; }
