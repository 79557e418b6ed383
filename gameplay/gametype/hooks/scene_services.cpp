#include "gameplay/gametype/hooks/scene_services.h"


int32_t GameType_GetAimPoint(float[4]) { return 0; }
int32_t GameType_GetPlayDataSpot(int32_t, float[4], int32_t*) { return 0; }
int32_t GameType_ChooseAim(const GAME_ACTOR*, float[4], int32_t*) { return 0; }
int32_t GameType_GetUserAim(const GAME_ACTOR*, float[4], int32_t*) { return 0; }
int32_t GameType_IsInAimZone(const float[4]) { return 0; }
void GameType_OnPlayAimed(int32_t, int32_t, const float[4], float) {}
void GameType_AdjustPlaySpot(float[4]) {}
int32_t GameType_RunPlacementStep(GAME_ACTOR*, int32_t) { return 0; }

int32_t GameType_ObstacleQuery(const GAME_ACTOR*) { return 0; }
int32_t GameType_QueryActorValue(const GAME_ACTOR*) { return 0; }
