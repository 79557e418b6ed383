#include "gameplay/multianim/scene_tables.h"

int32_t MultiAnim_GetActorSceneEntry(const GAME_ACTOR*, int32_t, int32_t, int32_t*) { return 0; }
int32_t MultiAnim_FindSetSpotCandidate(const GAME_ACTOR*, float[4], int32_t*, uint32_t[4]) { return 0; }
