#include "gameplay/rules/rules_queries.h"

#include "gameplay/players/match_box_line.h"

int32_t Rules_GetPlayerItem(int32_t, int32_t, int32_t*, int32_t*, int32_t*) { return 0; }

float Rules_GetPlayerPerformanceScore(int32_t) { return 75.0f; }

int32_t Rules_GradeFromScore(float score) {
  static constexpr float kSteps[12] = {60, 63, 67, 70, 73, 77, 80, 83, 87, 90, 93, 97};
  int32_t grade = 1;
  for (float step : kSteps)
    if (score >= step) ++grade;
  return grade;
}

int32_t Rules_GetTeamOneScore() { return Player_GetBoxPoints(Player_GetTeamBoxLine(0), MATCH_BOX_TOTAL); }
int32_t Rules_GetTeamTwoScore() { return Player_GetBoxPoints(Player_GetTeamBoxLine(1), MATCH_BOX_TOTAL); }

int32_t Rules_MapNoneToMinusOne(int32_t value) { return value == RULES_NO_VALUE ? -1 : value; }

GAME_ACTOR* Rules_GetMatchupOpponent(const GAME_ACTOR*) { return nullptr; }
