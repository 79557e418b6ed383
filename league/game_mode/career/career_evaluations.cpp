#include "league/game_mode/career/career_evaluations.h"

#include <algorithm>
#include <cmath>

#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_goals.h"
#include "league/game_mode/career/career_postgame.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/season/season_awards.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"

namespace career_evaluations_local {

constexpr int32_t kPlayingStage = 4;
constexpr int32_t kNoTeam = -1;

// Win fraction -> bonus of the win-percent value.
constexpr float kWinBonusPoints[] = {0.0f, 0.0f, 0.45f, 0.15f, 0.601f, 0.3f};
// Team evaluation -> factor of the chance test.
constexpr float kChanceFactorPoints[] = {0.0f, 0.2f, 70.0f, 1.0f, 100.0f, 3.0f};

enum RULES_VALUE : int32_t { kRulesFirst = 0, kRulesSecond = 1, kRulesThird = 2 };
enum OVERRIDE : int32_t { kOverrideOverall = 0, kOverrideOutlook = 1, kOverrideTeam = 2 };

bool Playing() { return GameMode_GetCareerStage() == kPlayingStage; }

float Clamp(float v, float low, float high) { return v < low ? low : v > high ? high : v; }

int32_t RulesValue(int32_t k) {
  const auto& s = GameMode_GetCareerPostGameServices();
  return s.get_rules_evaluation ? s.get_rules_evaluation(k) : 0;
}

// The truncated blend, plus the override when it is enabled, into 0..100.
int32_t WithOverride(float blend, int32_t k) {
  int32_t v = static_cast<int32_t>(blend);
  const CAREER_OVERRIDE* o = GameMode_GetEvaluationOverride(k);
  if (o && o->Enabled) v += o->Value;
  return std::clamp(v, 0, 100);
}

float GoalShare() {
  const int32_t chances = GameMode_GetGoalChances();
  return chances ? static_cast<float>(GameMode_GetGoalsMet()) / static_cast<float>(chances) : 0.0f;
}

// Calls f(n) for each of the first RecordedGames entries played for the
// career player's present team (by team id).
template <typename F>
int32_t ForGamesWithTeam(F f) {
  const TEAMDATA* team = GameMode_GetCareerPlayerTeam();
  if (!team) return 0;
  const int32_t recorded = std::clamp(GameMode_GetRecordedGames(), 0, CAREER_HISTORY_GAMES);
  int32_t count = 0;
  for (int32_t n = 1; n <= recorded; ++n) {
    const int32_t index = GameMode_GetGameTeam(n);
    if (index == kNoTeam) continue;
    const TEAMDATA* played = RosterData_GetTeam(index);
    if (!played || played->team_id != team->team_id) continue;
    f(n);
    ++count;
  }
  return count;
}

float FormBlend(float form_sum, float grade_sum, float games, float grade_default) {
  const float form = games > 0.0f ? form_sum / games : 0.0f;
  const float grade = games > 0.0f ? grade_sum / games : grade_default;
  return Clamp((9.0f * form + GameMode_GetOverallAtLastGame() + 5.0f * grade) / 9.0f, 0.0f, 100.0f);
}

}  // namespace career_evaluations_local

int32_t GameMode_GetWinPercentValue() {
  namespace L = career_evaluations_local;
  const TEAMDATA* team = GameMode_GetCareerPlayerTeam();
  if (!team) return 0;
  const int32_t wins = RosterData_GetTeamCurrentStat(team, 0);
  const int32_t losses = RosterData_GetTeamCurrentStat(team, 1);
  if (wins + losses < CAREER_MIN_TEAM_GAMES) return 50;
  const float p = static_cast<float>(wins) / static_cast<float>(wins + losses);
  const float b = Util_EvalPointTable(L::kWinBonusPoints, 3, p);
  return static_cast<int32_t>(L::Clamp(100.0f * (p + b), 0.0f, 100.0f));
}

int32_t GameMode_GetOverallBand() {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  const int32_t overall = player ? RosterRecord_GetOverallRating(player) : 0;
  for (const CAREER_OVERALL_BAND_STEP& step : CAREER_OVERALL_BAND_TABLE)
    if (overall >= step.overall) return step.band;
  return 0;
}

void GameMode_UpdateCareerRating() {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  const auto& s = GameMode_GetCareerPostGameServices();
  const float games = player && s.get_player_value
                          ? s.get_player_value(player, CAREER_STAT_GAMES, CAREER_SCOPE_SEASON_COUNTER, 0)
                          : 0.0f;
  if (static_cast<int32_t>(games) < CAREER_MIN_TEAM_GAMES) return;
  const float x = GameMode_GetLeaguePlayerValue(player);
  int32_t rating = 0;
  for (const CAREER_RATING_STEP& step : CAREER_RATING_TABLE) {
    if (x >= step.threshold) {
      rating = step.rating;
      break;
    }
  }
  GameMode_SetCareerRating(rating);
}

int32_t GameMode_GetOverallEvaluation() {
  namespace L = career_evaluations_local;
  if (!L::Playing()) return CAREER_EVALUATION_BELOW_STAGE;
  const float blend = 0.25f * static_cast<float>(GameMode_GetWinPercentValue()) +
                      0.25f * static_cast<float>(GameMode_GetCareerRating()) +
                      0.4f * static_cast<float>(L::RulesValue(L::kRulesThird)) +
                      0.1f * static_cast<float>(GameMode_GetOverallBand());
  return L::WithOverride(blend, L::kOverrideOverall);
}

int32_t GameMode_GetOutlookEvaluation() {
  namespace L = career_evaluations_local;
  if (!L::Playing()) return CAREER_EVALUATION_BELOW_STAGE;
  const float blend = 0.25f * static_cast<float>(L::RulesValue(L::kRulesSecond)) +
                      0.2f * static_cast<float>(GameMode_GetCareerRating()) +
                      0.15f * static_cast<float>(GameMode_GetWinPercentValue()) +
                      0.15f * static_cast<float>(GameMode_GetTeamEvaluation()) +
                      0.15f * static_cast<float>(GameMode_GetOverallEvaluation()) +
                      0.1f * static_cast<float>(GameMode_GetOverallBand());
  return L::WithOverride(blend, L::kOverrideOutlook);
}

int32_t GameMode_GetTeamEvaluation() {
  namespace L = career_evaluations_local;
  if (!L::Playing()) return CAREER_EVALUATION_BELOW_STAGE;
  const float blend = 0.5f * static_cast<float>(L::RulesValue(L::kRulesFirst)) +
                      0.5f * static_cast<float>(GameMode_GetTeamChemistry());
  return L::WithOverride(blend, L::kOverrideTeam);
}

int32_t GameMode_GetTeamChemistry() {
  namespace L = career_evaluations_local;
  const int32_t n = GameMode_CountGamesWithTeam();
  float b;
  if (n == 0)
    b = 75.0f;
  else if (n == 2)
    b = (L::Clamp(GameMode_GetAverageGradeWithTeam(), 0.0f, 100.0f) + 75.0f) * 0.5f;
  else
    b = L::Clamp(GameMode_GetAverageGradeWithTeam(), 0.0f, 100.0f);
  return static_cast<int32_t>(std::max(b - 50.0f, 0.0f) * 2.0f);
}

int32_t GameMode_CountGamesWithTeam() {
  return career_evaluations_local::ForGamesWithTeam([](int32_t) {});
}

float GameMode_GetAverageGradeWithTeam() {
  int32_t sum = 0;
  const int32_t count = career_evaluations_local::ForGamesWithTeam([&sum](int32_t n) {
    const CAREER_GRADE_ENTRY* entry = GameMode_GetGradeEntry(n);
    sum = static_cast<int32_t>(static_cast<float>(sum) + (entry ? entry->Grade : 0.0f));
  });
  return count ? static_cast<float>(sum) / static_cast<float>(count) : 0.0f;
}

float GameMode_GetAverageGrade() {
  const int32_t graded = GameMode_GetGradedGames();
  return graded ? GameMode_GetGradeSum() / static_cast<float>(graded) : CAREER_DEFAULT_GRADE;
}

float GameMode_GetGradeValue() {
  return 0.3f * career_evaluations_local::GoalShare() * 100.0f + 0.7f * GameMode_GetAverageGrade();
}

float GameMode_GetFormValue() {
  if (GameMode_GetRecordedGames() == 0) return 0.0f;
  return career_evaluations_local::FormBlend(GameMode_GetFormSum(), GameMode_GetGradeSum(),
                                             static_cast<float>(GameMode_GetGradedGames()), CAREER_DEFAULT_GRADE);
}

float GameMode_GetPreviousFormValue() {
  if (GameMode_GetRecordedGames() < 2) return 0.0f;
  const int32_t n = GameMode_GetGamesPlayed() - 1;
  return career_evaluations_local::FormBlend(GameMode_GetFormSumBefore(), GameMode_GetGradeSumBefore(),
                                             static_cast<float>(n), 0.0f);
}

int32_t GameMode_PublishEvaluations() {
  const int32_t team = GameMode_GetTeamEvaluation();
  GameMode_StoreCareerFlag(CAREER_FLAG_PUBLISHED_RATING, GameMode_GetCareerRating());
  GameMode_StoreCareerFlag(CAREER_FLAG_PUBLISHED_RATING + 1, GameMode_GetOverallEvaluation());
  GameMode_StoreCareerFlag(CAREER_FLAG_PUBLISHED_RATING + 2, GameMode_GetOutlookEvaluation());
  GameMode_StoreCareerFlag(CAREER_FLAG_PUBLISHED_RATING + 3, team);
  return team;
}

float GameMode_GetCareerChance(const PLAYERDATA* player, const PLAYERDATA* other) {
  namespace L = career_evaluations_local;
  const float b = player ? static_cast<float>(RosterRecord_GetOverallRating(player)) : 0.0f;
  const float d = other ? static_cast<float>(RosterRecord_GetOverallRating(other)) : 0.0f;
  float g = 0.0f;
  if (b != 0.0f) {
    float f = (b - d) / b;
    f *= f <= 0.0f ? 0.4f : 0.8f;
    g = L::Clamp(0.4f - f, 0.05f, 1.0f);
  }
  const float h = static_cast<float>(GameMode_GetTeamEvaluation());
  const float l = Util_EvalPointTable(L::kChanceFactorPoints, 3, h);
  return L::Clamp(l * g, 0.0f, 1.0f);
}

int32_t GameMode_CareerChanceTest(const PLAYERDATA* player, const PLAYERDATA* other) {
  return Util_RandomChance(GameMode_GetCareerChance(player, other));
}

void GameMode_PrepareGameGoals(const PLAYERDATA* opponent) {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player) return;
  const int32_t role = RosterRecord_ReadField(player, PLAYERDATA_ROLE);
  const int32_t stage = GameMode_GetCareerStage();
  const int32_t minutes = stage == 1 || stage == 4 ? GameMode_GetMinutesAllotment(player) : 0;
  const float level = RosterRecord_GetOverallFraction(player);
  const float opponent_level = opponent ? RosterRecord_GetOverallFraction(opponent) : 0.0f;
  GameMode_UpdateCoachTrust();
  GameMode_PickCoachGoals(role, role, level, opponent_level, minutes, GameMode_GetGoalRecordA(),
                          GameMode_GetGoalRecordB());
}
