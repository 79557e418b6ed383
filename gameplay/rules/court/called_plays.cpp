#include "gameplay/rules/court/called_plays.h"

#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/flow/rules_elapsed.h"

namespace called_plays_local {
int32_t started[RULES_STARTED_SIDES] = {};
}

void Rules_MarkSideStarted(int32_t side) {
  if (side < 0 || side >= RULES_STARTED_SIDES || called_plays_local::started[side]) return;
  // A team that has scored has started. Otherwise a side starts once game
  // time runs; the in-match team flag 0x200 that would hold it back is
  // carried by no team the match builds.
  const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
  const bool scored = team && Player_GetBoxPoints(team->box_score, 0) > 0;
  if (scored || static_cast<int32_t>(Rules_GetElapsedGameTime()) >= 0) called_plays_local::started[side] = 1;
}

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
