/*
 * Answers small score and grade questions and keeps a table of who is matched with whom. The table
 * is written and read through the actor's side and court slot, so an entry belongs to the slot and
 * not to the player who stood there when it was set.
 */
#include "gameplay/rules/rules_queries.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/player_channels.h"

int32_t Rules_GetPlayerItem(int32_t, int32_t, int32_t*, int32_t*, int32_t*) { return 0; }


// The grade is 1 plus the number of thresholds reached, and a score equal to a threshold counts as
// reaching it.
int32_t Rules_GetRatingGrade(float score) {
  int32_t grade = 1;
  for (float step : RULES_GRADE_THRESHOLD)
    if (score >= step) ++grade;
  return grade;
}

// The game totals of the team blocks; 0 before the game binds them.
int32_t Rules_GetTeamOneScore() { return Player_GetBoxPoints(Player_GetTeamGameRecord(0)->box_score, 0); }
int32_t Rules_GetTeamTwoScore() { return Player_GetBoxPoints(Player_GetTeamGameRecord(1)->box_score, 0); }

int32_t Rules_MapNoneToMinusOne(int32_t value) { return value == RULES_NO_VALUE ? -1 : value; }

namespace rules_queries_matchups {
GAME_ACTOR* table[2][6] = {};  // by side and court slot 1..5
}  // namespace rules_queries_matchups

GAME_ACTOR* Rules_GetMatchupOpponent(const GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (!actor || !actor->team || slot < 1 || slot > 5) return nullptr;
  return rules_queries_matchups::table[actor->team->side_index & 1][slot];
}

void Rules_SetMatchupOpponent(const GAME_ACTOR* actor, GAME_ACTOR* opponent) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (!actor || !actor->team || slot < 1 || slot > 5) return;
  // Only this direction is stored; the opponent's own entry needs a second call. A null opponent
  // empties the entry.
  rules_queries_matchups::table[actor->team->side_index & 1][slot] = opponent;
}

void Rules_ClearMatchupOpponents() {
  for (auto& side : rules_queries_matchups::table)
    for (GAME_ACTOR*& a : side) a = nullptr;
}
