#include "gameplay/rules/stats/rules_queries.h"

#include <initializer_list>

#include "engine/hash/name_hash.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/player_channels.h"

int32_t Rules_GetPlayerItem(int32_t, int32_t, int32_t*, int32_t*, int32_t*) { return 0; }


int32_t Rules_GetRatingGrade(float score) {
  int32_t grade = 1;
  for (float step : RULES_GRADE_THRESHOLD)
    if (score >= step) ++grade;
  return grade;
}

namespace rules_queries_grades {
struct GradeEntry {
  uint32_t hash;
  int32_t lower;  // 0 for grade 1
};
constexpr GradeEntry kGrades[RULES_GRADES] = {
    {"F"_kzhash, 0},   {"D-"_kzhash, 60}, {"D"_kzhash, 63},  {"D+"_kzhash, 67}, {"C-"_kzhash, 70},
    {"C"_kzhash, 73},  {"C+"_kzhash, 77}, {"B-"_kzhash, 80}, {"B"_kzhash, 83},  {"B+"_kzhash, 87},
    {"A-"_kzhash, 90}, {"A"_kzhash, 93},  {"A+"_kzhash, 97}};
}  // namespace rules_queries_grades

uint32_t Rules_GetRatingGradeText(float rating) {
  return rules_queries_grades::kGrades[Rules_GetRatingGrade(rating) - 1].hash;
}
uint32_t Rules_GetHashTableEntry(int32_t index) {
  return index >= 0 && index < RULES_GRADES ? rules_queries_grades::kGrades[index].hash : 0u;
}

// The game totals of the team blocks; 0 before the game binds them.
int32_t Rules_GetTeamOneScore() { return Player_GetBoxPoints(Player_GetTeamGameRecord(0)->box_score, 0); }
int32_t Rules_GetTeamTwoScore() { return Player_GetBoxPoints(Player_GetTeamGameRecord(1)->box_score, 0); }
int32_t Rules_GetSideScore(int32_t side) {
  return side == 0 ? Rules_GetTeamOneScore() : side == 1 ? Rules_GetTeamTwoScore() : 0;
}
int32_t Rules_SumSideBoxScore(const TEAM_GAME_RECORD* side, int32_t index) {
  if (!side) return 0;
  int32_t sum = 0;
  for (const GAME_ACTOR* first : {side->first_player, side->first_bench})
    for (const GAME_ACTOR* a = first; a; a = Actor_GetNextTeammate(a))
      sum += Player_GetBoxPoints(Player_GetGameStats(Actor_GetPlayerRow(a)), index);
  return sum;
}
int32_t Rules_IsTieGame() { return Rules_GetTeamOneScore() == Rules_GetTeamTwoScore() ? 1 : 0; }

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
  rules_queries_matchups::table[actor->team->side_index & 1][slot] = opponent;
}

void Rules_ClearMatchupOpponents() {
  for (auto& side : rules_queries_matchups::table)
    for (GAME_ACTOR*& a : side) a = nullptr;
}
