#include "gameplay/gametype/core/game_type_queries.h"

int32_t GameType_QueryValue(int32_t, int32_t, int32_t out[5]) {
  if (out)
    for (int32_t i = 0; i < 5; ++i) out[i] = 0;
  return 0;
}

void GameType_ResetIntensityState() {}

int32_t GameType_TeamFoulLimit() { return GAMETYPE_STANDARD_FOUL_LIMIT; }

int32_t GameType_KeepsGroupAlive(const GAME_ACTOR*) { return 1; }
void GameType_TestRecentEvent102(const GAME_ACTOR*, int32_t* a, int32_t* b, int32_t* c) {
  if (a) *a = 0;
  if (b) *b = 0;
  if (c) *c = 0;
}

int32_t GameType_GetPlayerPairValue(const GAME_ACTOR*) { return -1; }
