#include "gameplay/gametype/drill_roles.h"

GAME_ACTOR* GameType_GetDrillActor(const TEAM_GAME_RECORD*) { return nullptr; }

int32_t GameType_QueryValue(int32_t, int32_t, int32_t out[5]) {
  if (out)
    for (int32_t i = 0; i < 5; ++i) out[i] = 0;
  return 0;
}
