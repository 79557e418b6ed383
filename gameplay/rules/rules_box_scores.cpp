/*
 * Gives both team records a cleared box score in static storage, so the pointers stay valid and a
 * later start reuses the same blocks.
 */
#include "gameplay/rules/rules_box_scores.h"

#include <cstdint>

#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/players/order/team_game_record.h"

namespace rules_box_scores_local {
BoxScoreBlock team_blocks[2] = {};
}  // namespace rules_box_scores_local

void Rules_StartBoxScores() {
  for (int32_t side = 0; side < 2; ++side) {
    rules_box_scores_local::team_blocks[side] = BoxScoreBlock{};
    Player_GetTeamGameRecord(side)->box_score = &rules_box_scores_local::team_blocks[side];
  }
}
