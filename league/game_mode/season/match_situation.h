// The match situation and a few small league functions beside it. Before
// a match starts the league decides which kind of special game it is (the
// word of the match settings, GameMode_GetMatchSituation: 0 none, 1 a
// tournament game, 2 the tournament final, 3 a playoff game, 4 a
// conference final, 5 the league final), so that the presentation can
// dress it; historic matchups preset the word. A nonzero word makes every
// test answer from the word instead of the league. Also: whether a team
// can clinch its series in the running match, the two 0..99 rating scales
// of the simulator, two small news functions, a period statistic of the
// running game and the numeric functions of the career coach goals.
//
// The running match (whether one runs, its two team copies and their
// points, whether the game is simulated) is read through the match link
// (match_link.h); a match player is its row copy there. What else lies
// above the league (the simulator's and the career's player statistics,
// the in-game statistics tracker, the statistics engine, the news sweep of
// the league data) comes through GAMEMODE_SITUATION_SERVICES; a null entry
// answers as a world without it: every statistic is 0, no tracked player
// is found and the sweep does nothing. The coach-goal tables are
// career_goals.h's table file.
// Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;
struct LEAGUE_NEWS_ITEM;

constexpr int32_t GAMEMODE_SITUATION_NONE = 0;
constexpr int32_t GAMEMODE_SITUATION_TOURNAMENT = 1;
constexpr int32_t GAMEMODE_SITUATION_TOURNAMENT_FINAL = 2;
constexpr int32_t GAMEMODE_SITUATION_PLAYOFFS = 3;
constexpr int32_t GAMEMODE_SITUATION_CONFERENCE_FINAL = 4;
constexpr int32_t GAMEMODE_SITUATION_LEAGUE_FINAL = 5;

// ------------------------------------------------------------ handed-down services

struct GAMEMODE_SITUATION_SERVICES {
  // Statistics engine: a match player's value of a stat.
  float (*get_player_value)(const PLAYERDATA* match_player, int32_t stat, int32_t scope, int32_t extra);
  // Franchise engine: the simulated game's value of a player's stat.
  float (*get_simulated_player_stat)(const PLAYERDATA* player, int32_t stat, int32_t scope);
  // Career: a statistic of a player in the running game by scope.
  float (*get_career_stat)(int32_t stat, int32_t scope, const PLAYERDATA* player);
  // Multi-actor animations: a tracked player's value and count of a
  // statistic kind in one row of the tracker; 0 when he is not listed.
  int32_t (*get_tracked_player_stat)(int32_t row, const PLAYERDATA* match_player, int32_t kind, float* value,
                                     float* count);
  // The news sweep of the league data, from its cursor.
  void (*run_news_sweep)(int32_t cursor);
};
// Copies the table; null restores the empty world.
void GameMode_SetSituationServices(const GAMEMODE_SITUATION_SERVICES* services);
const GAMEMODE_SITUATION_SERVICES& GameMode_GetSituationServices();

// ------------------------------------------------------------ match situation

// Sets the word from the first test that holds: 2, 5, 1, 4, 3; else 0.
void GameMode_ChooseMatchSituation();
int32_t GameMode_IsSituation2();
int32_t GameMode_CheckLeagueState();  // situation 5
int32_t GameMode_IsSituation1();
int32_t GameMode_IsSituation4();
int32_t GameMode_IsSituation3();

// Whether the team is the winner of the current game's series, or leads
// the running match and would reach the series' wins with it.
int32_t GameMode_CanTeamClinchSeries(const TEAMDATA* team);

// ------------------------------------------------------------ rating scales

// 106.68 cm gives 0, 228.6 cm and above 99.
int32_t GameMode_HeightToRating(float height_cm);
// 0..300 onto 0..99.
int32_t GameMode_ScaleTo99(float value);

// ------------------------------------------------------------ news

// The sweep cursor becomes -1, then the sweep runs.
void GameMode_RestartNewsSweep();
int32_t GameMode_GetNewsSweepCursor();
int32_t GameMode_IsNewsLayout8Or10(const LEAGUE_NEWS_ITEM* item);

// ------------------------------------------------------------ statistics and coach goals

// The statistic of one period (1..4, 5 overtime; below 1 the whole game).
float GameMode_GetPeriodPlayerStat(int32_t stat, int32_t period, const PLAYERDATA* player);

// How a goal kind reads the tracker: one statistic, a pair (value over
// count), the difference of two pairs, one statistic with an upper limit,
// or the statistics engine's percentage.
enum GAMEMODE_GOAL_SHAPE : int32_t {
  GAMEMODE_GOAL_ONE = 0,
  GAMEMODE_GOAL_PAIR = 1,
  GAMEMODE_GOAL_PAIR_DIFFERENCE = 2,
  GAMEMODE_GOAL_LIMITED = 3,
  GAMEMODE_GOAL_PERCENTAGE = 4,
};
struct GAMEMODE_GOAL_KIND {
  GAMEMODE_GOAL_SHAPE shape;
  int32_t first;   // tracker statistic kind (the engine's stat id for a percentage)
  int32_t second;  // the second pair's kind; the limit of a limited read
};
constexpr int32_t GAMEMODE_GOAL_KINDS = 21;
extern const GAMEMODE_GOAL_KIND GAMEMODE_GOAL_KIND_TABLE[GAMEMODE_GOAL_KINDS];
// The tracker rows: the game so far and the final window.
constexpr int32_t GAMEMODE_GOAL_ROW_RUNNING = 0;
constexpr int32_t GAMEMODE_GOAL_ROW_FINAL = 1;
// The current value of a coach goal for the match player; 0 for a kind
// outside 0..20 or a player the tracker does not list.
float GameMode_GetGoalValue(int32_t goal_kind, const PLAYERDATA* match_player, int32_t final);

// The coach goal tables are career_goals.h's (table 0 the goals to
// reach, 1 the limits). Whether the table has all five bracket values of
// the goal for the role.
int32_t GameMode_HasGoalTableValues(int32_t goal, int32_t role, int32_t table);
// The target of the goal: the table's values for role2 at the level and
// for role at the opponent level (each clamped to 0.3..0.85), blended
// 0.666 and 0.334 when both rows have values; a time-dependent kind is
// scaled by the quarter length (at most 8 minutes against 5) and by 1.2 x
// the time share (clamped 0..1); rounded half away from zero. 0 when
// neither row has a value.
int32_t GameMode_GetGoalTarget(int32_t goal, int32_t role2, int32_t role, float time_share, float level,
                               float opponent_level, int32_t table);
