#include "gameplay/multianim/scene_tables.h"

int32_t MultiAnim_GetActorSceneEntry(const GAME_ACTOR*, int32_t, int32_t, int32_t*) { return 0; }
int32_t MultiAnim_FindSetSpotCandidate(const GAME_ACTOR*, float[4], int32_t*, uint32_t[4]) { return 0; }

void MultiAnim_ResetScene() {}
int32_t MultiAnim_BuildSceneSlots(int32_t, const TEAM_GAME_RECORD*, int32_t, int32_t, int32_t, MULTIANIM_SCENE_SLOT*,
                                  int32_t) {
  return 0;
}
int32_t MultiAnim_FindSceneSlot(const GAME_ACTOR*, MULTIANIM_SCENE_SLOT*) { return 0; }
void MultiAnim_StartSceneSlot(const MULTIANIM_SCENE_SLOT*) {}
int32_t MultiAnim_IsInSceneState(const GAME_ACTOR*) { return 0; }
