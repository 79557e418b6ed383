// The career's evaluations of the career player, read by its screens,
// scenes and event conditions: CareerRating from the league's player
// value, the overall, outlook and team evaluations, the win percentage and
// overall band, team chemistry, the form and grade values, the chance test
// of the player AI and the preparation of the next game's coach goals.
//
// All of them read CAREER_DATA, the career state and the roster; the
// three evaluation words of the franchise and career rules come through
// the post-game services (career_postgame.h; null: 0). Below career stage
// 4 the overall, outlook and team evaluations read 30. Averages over no
// games read their stated defaults, never a division by zero. Main thread
// only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

// CareerRating: the first threshold from the top that the league's
// player value reaches.
struct CAREER_RATING_STEP {
  float threshold;
  int32_t rating;
};
inline constexpr CAREER_RATING_STEP CAREER_RATING_TABLE[] = {
    {30.1f, 100}, {25.1f, 90}, {22.6f, 80}, {20.1f, 70}, {18.1f, 60},
    {16.6f, 40},  {15.1f, 25}, {9.1f, 10},  {-50.0f, 0}};

// The overall band: the first row from the top whose overall rating the
// career player has.
struct CAREER_OVERALL_BAND_STEP {
  int32_t overall;
  int32_t band;
};
inline constexpr CAREER_OVERALL_BAND_STEP CAREER_OVERALL_BAND_TABLE[] = {
    {91, 100}, {86, 90}, {81, 80}, {76, 70}, {71, 60}, {66, 50},
    {61, 40},  {56, 30}, {51, 20}, {46, 10}, {0, 0}};

constexpr int32_t CAREER_EVALUATION_BELOW_STAGE = 30;
constexpr int32_t CAREER_MIN_TEAM_GAMES = 7;  // fewer: a win-percent value of 50
constexpr float CAREER_DEFAULT_GRADE = 70.0f;

int32_t GameMode_GetWinPercentValue();
int32_t GameMode_GetOverallBand();
int32_t GameMode_GetOverallEvaluation();
int32_t GameMode_GetOutlookEvaluation();
int32_t GameMode_GetTeamEvaluation();
int32_t GameMode_GetTeamChemistry();
float GameMode_GetFormValue();
float GameMode_GetPreviousFormValue();
float GameMode_GetGradeValue();
float GameMode_GetAverageGrade();
int32_t GameMode_CountGamesWithTeam();
float GameMode_GetAverageGradeWithTeam();
void GameMode_UpdateCareerRating();
// Stores CareerRating and the three evaluations in CareerFlags 54..57;
// returns the team evaluation.
int32_t GameMode_PublishEvaluations();
// One draw of the game's generator; 1 when it falls below the chance.
int32_t GameMode_CareerChanceTest(const PLAYERDATA* player, const PLAYERDATA* other);
// The chance the test draws against.
float GameMode_GetCareerChance(const PLAYERDATA* player, const PLAYERDATA* other);
// The coach's trust after the last games, then the next game's goals.
void GameMode_PrepareGameGoals(const PLAYERDATA* opponent);
