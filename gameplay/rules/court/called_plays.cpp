#include "gameplay/rules/court/called_plays.h"

namespace called_plays_local {
int32_t started[RULES_STARTED_SIDES] = {};
}

void Rules_MarkSideStarted(int32_t) {}

void Rules_SetSideStartedFlag(int32_t side, int32_t on) {
  if (side >= 0 && side < RULES_STARTED_SIDES) called_plays_local::started[side] = on ? 1 : 0;
}

int32_t Rules_IsSideStarted(int32_t side) {
  return side >= 0 && side < RULES_STARTED_SIDES ? called_plays_local::started[side] : 0;
}

void Rules_ResetSideStarted() {
  for (int32_t& s : called_plays_local::started) s = 0;
}

void Rules_StartCalledPlay(TEAM_GAME_RECORD*, int32_t, int32_t) {}
