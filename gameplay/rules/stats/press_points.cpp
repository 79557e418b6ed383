#include "gameplay/rules/stats/press_points.h"

#include <cfloat>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/order/team_game_record.h"

namespace press_points_local {
int32_t counters[2][2] = {};  // [side][quick]
}  // namespace press_points_local

namespace PPL = press_points_local;

void Rules_ResetPressEndTimes() {
  CourtEval_SetPressEndTime(0, -FLT_MAX);
  CourtEval_SetPressEndTime(1, -FLT_MAX);
}

void Rules_CountPointsAfterPress(const TEAM_GAME_RECORD* scoring, int32_t points) {
  if (!scoring || !scoring->opponent) return;
  const int32_t side = scoring->opponent->side_index & 1;
  // A running press has the greatest float for its end, so its points count
  // too; after a restart (the lowest float) none do.
  const float since = GameTimer_GetRootSeconds() - CourtEval_PressEndTime(side);
  if (since < RULES_PRESS_WINDOW) PPL::counters[side][0] += points;
  if (since < RULES_PRESS_QUICK_WINDOW) PPL::counters[side][1] += points;
}

int32_t Rules_GetPointsAfterPress(int32_t side, int32_t quick) {
  return side == 0 || side == 1 ? PPL::counters[side][quick ? 1 : 0] : 0;
}

void Rules_ResetPointsAfterPress() {
  for (auto& side : PPL::counters) side[0] = side[1] = 0;
}
