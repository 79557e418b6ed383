// The career player under his coach: before each game the coach sets two
// goals (GoalRecordA to reach, GoalRecordB a limit not to exceed), during
// and after the game they are judged, the game is graded, the coach's
// trust rises or falls and the expected playing time follows.
//
// Goal kinds 0..21 read their value from the running game
// (GameMode_GetGoalValue); kinds 11, 15, 16, 20 and 21 are fractions shown
// x100; kind 4 is decided only at the end; kinds 9 and 19 read the
// direction flag inverted. A goal is judged during the game (final 0:
// open, a reach goal met once reached, a limit failed once exceeded) and
// at the end (final 1: met or failed); a career player whose stat 54 in
// the game is not above 0 did not play and fails every goal at the end.
//
// The coach's trust level (7..13, the grade the coach expects) is the
// career data's SelectionWord (7 after clearing); the games graded and the
// three most recent game scores are GradedGames and the newest three
// GradeHistory entries; the lock mark and the pending value are words of
// the career state. The expected minutes are ExpectedMinutes, mirrored in
// the career player's 7-bit minutes allotment.
//
// The four coach goal tables (per kind and role the five bracket values of
// a goal to reach and of a limit, -1 none, and the two pick weights) are
// data: "coachgoals.dat" on "DVD:", written by the project's own writer.
// Until a file is installed, and after a damaged one is refused whole (the
// installed tables kept, the reason in GameMode_GetCoachGoalTablesError),
// every value reads -1 and every weight 0, so no goal can be picked. The
// same file holds the role stat table (32 roles x 9 {stat, weight} pairs)
// and the position sets that career_profiles.h counts.
//
// Grades come from the rules through the match link
// (GameMode_MatchGradeFromScore); the weighted pick of a goal kind is the
// franchise engine's, handed down in GAMEMODE_COACH_GOAL_SERVICES (a null
// entry answers as an empty pick: index 0 without a draw). Stats of the
// running game come through the match situation's services. The rules act
// on whatever career player there is (the post-game update calls them in
// the pre-draft games as in the seasons); without one every stat reads 0.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "league/game_mode/career/career_data.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t COACH_GOAL_KINDS = 22;
constexpr int32_t COACH_GOAL_ROLES = 31;
constexpr int32_t COACH_GOAL_BRACKETS = 5;
constexpr int32_t COACH_GOAL_NO_VALUE = -1;
constexpr int32_t COACH_GOAL_REACH = 0;  // table selector: goals to reach
constexpr int32_t COACH_GOAL_LIMIT = 1;  // limits not to exceed

constexpr int32_t COACH_GOAL_OPEN = 0;
constexpr int32_t COACH_GOAL_MET = 1;
constexpr int32_t COACH_GOAL_FAILED = 2;

constexpr int32_t COACH_TRUST_LOWEST = 7;
constexpr int32_t COACH_TRUST_HIGHEST = 13;
// The career player's stat that says he played in the game.
constexpr int32_t CAREER_PLAYED_STAT = 54;
constexpr int32_t COACH_GRADES = 14;  // grades 0..13

// How a kind is decided: by its direction flag, only at the end of the
// game, or by its direction flag inverted.
enum COACH_GOAL_DECISION : int32_t {
  COACH_GOAL_BY_DIRECTION = 0,
  COACH_GOAL_AT_END = 1,
  COACH_GOAL_INVERTED = 2,
};
struct COACH_GOAL_KIND_ROW {
  int32_t shown_as_is;     // 0: a fraction shown x100
  int32_t decision;        // COACH_GOAL_DECISION
  int32_t time_dependent;  // the target scales with the playing time
};
extern const COACH_GOAL_KIND_ROW COACH_GOAL_KIND_TABLE[COACH_GOAL_KINDS];
// Career points per grade 0..13.
extern const int32_t COACH_GRADE_POINTS[COACH_GRADES];
// The overall fractions at which the five bracket values stand.
extern const float COACH_GOAL_BRACKET_LEVELS[COACH_GOAL_BRACKETS];

// ------------------------------------------------------------ services

struct GAMEMODE_COACH_GOAL_SERVICES {
  // Franchise engine: a weighted pick of an index 0..count-1 from the game
  // generator (index 0 without a draw when the weights sum to 0 or less).
  int32_t (*pick_weighted)(int32_t count, const int32_t* weights);
};
// Copies the table; null restores the empty world.
void GameMode_SetCoachGoalServices(const GAMEMODE_COACH_GOAL_SERVICES* services);
const GAMEMODE_COACH_GOAL_SERVICES& GameMode_GetCoachGoalServices();

// ------------------------------------------------------------ the table file

constexpr uint32_t COACH_GOAL_FILE_MAGIC = 0x47435A4Bu;  // "KZCG"
constexpr uint32_t COACH_GOAL_FILE_VERSION = 1;
constexpr int32_t COACH_GOAL_TOP_WEIGHT = 100;

constexpr int32_t COACH_ROLE_TABLE_ROLES = 32;
constexpr int32_t COACH_ROLE_STATS = 9;
constexpr int32_t COACH_POSITIONS = 5;
constexpr int32_t COACH_POSITION_STATS = 15;
constexpr int32_t COACH_POSITION_GROUPS = 3;
constexpr int32_t COACH_POSITION_GROUP_FLAGS = 4;
constexpr int32_t COACH_TOP_STAT = 1023;

// A stat of a role's table and its weight; stat -1 an empty pair.
struct COACH_ROLE_STAT {
  int16_t stat;
  int16_t weight;  // 0..100
};
static_assert(sizeof(COACH_ROLE_STAT) == 4);

// One group of a position's set: four career flags (CareerFlags entries,
// -1 none) and an accomplishment row (0 none) whose completion counts.
struct COACH_POSITION_GROUP {
  int16_t flags[COACH_POSITION_GROUP_FLAGS];
  int16_t accomplishment_row;
  int16_t unused;  // zero
};
static_assert(sizeof(COACH_POSITION_GROUP) == 12);

struct COACH_GOAL_TABLE_FILE {
  uint32_t magic;
  uint32_t version;
  uint32_t kinds;     // COACH_GOAL_KINDS
  uint32_t roles;     // COACH_GOAL_ROLES
  uint32_t brackets;  // COACH_GOAL_BRACKETS
  uint32_t reserved;  // zero
  // -1 or a target point 0..127.
  int8_t values[2][COACH_GOAL_KINDS][COACH_GOAL_ROLES][COACH_GOAL_BRACKETS];  // reach, limit
  // 0..100.
  int8_t weights[2][COACH_GOAL_KINDS][COACH_GOAL_ROLES];  // reach, limit
  COACH_ROLE_STAT role_stats[COACH_ROLE_TABLE_ROLES][COACH_ROLE_STATS];
  // Per position its fifteen goal stats (-1 none) and three groups.
  int16_t position_stats[COACH_POSITIONS][COACH_POSITION_STATS];
  int16_t padding;  // zero
  COACH_POSITION_GROUP position_groups[COACH_POSITIONS][COACH_POSITION_GROUPS];
};
static_assert(offsetof(COACH_GOAL_TABLE_FILE, values) == 24 && offsetof(COACH_GOAL_TABLE_FILE, weights) == 6844 &&
                  offsetof(COACH_GOAL_TABLE_FILE, role_stats) == 8208 &&
                  offsetof(COACH_GOAL_TABLE_FILE, position_stats) == 9360 &&
                  offsetof(COACH_GOAL_TABLE_FILE, position_groups) == 9512,
              "coach goal table file layout");
static_assert(sizeof(COACH_GOAL_TABLE_FILE) == 9692, "coach goal table file");

inline constexpr char16_t COACH_GOAL_FILE_PATH[] = u"DVD:coachgoals.dat";

// Every value -1, every weight 0, every role stat and position stat -1,
// every position group without flags or row (the file's head filled in).
void GameMode_FillDefaultCoachGoalTables(COACH_GOAL_TABLE_FILE* tables);
void GameMode_ResetCoachGoalTables();
// 1 when the bytes form a valid table file and were installed; 0 (tables
// unchanged) otherwise.
int32_t GameMode_InstallCoachGoalTables(const void* bytes, uint32_t size);
// Reads COACH_GOAL_FILE_PATH and installs it; 0 with the defaults in place
// when the file is missing or refused.
int32_t GameMode_LoadCoachGoalTables();
const char* GameMode_GetCoachGoalTablesError();
// -1 (value) or 0 (weight) for an argument out of range.
int32_t GameMode_GetCoachGoalValue(int32_t table, int32_t kind, int32_t role, int32_t bracket);
int32_t GameMode_GetCoachGoalWeight(int32_t table, int32_t kind, int32_t role);
// Null outside the tables.
const COACH_ROLE_STAT* GameMode_GetRoleStatRow(int32_t role);  // COACH_ROLE_STATS pairs
const int16_t* GameMode_GetPositionStats(int32_t position);    // COACH_POSITION_STATS
const COACH_POSITION_GROUP* GameMode_GetPositionGroups(int32_t position);

// ------------------------------------------------------------ goals

// The value or target, x100 for a fraction kind.
float GameMode_GetGoalShownValue(const CAREER_GOAL_RECORD* goal);
float GameMode_GetGoalShownTarget(const CAREER_GOAL_RECORD* goal);
// The status the goal has now (final 0) or at the end (final 1).
int32_t GameMode_EvaluateCoachGoal(const CAREER_GOAL_RECORD* goal, int32_t final);
// Refreshes the value from the game and stores the new status; 1 (and out
// = 100) only when the goal became met now.
int32_t GameMode_UpdateCoachGoal(CAREER_GOAL_RECORD* goal, int32_t final, int32_t unused, float* out);

// ------------------------------------------------------------ grades and trust

int32_t GameMode_GetGradePoints(float score);
// 1 and out = 100 when the score's grade reaches the trust level and the
// career player played; else 0 and out = 0.
int32_t GameMode_TestGoalGradeBonus(float* out, float score);
int32_t GameMode_GetCoachTrustLevel();
void GameMode_SetCoachTrustLevel(int32_t level);  // clamped to 7..13
int32_t GameMode_GetCoachTrustLock();
void GameMode_SetCoachTrustLock(int32_t mark);  // 0 or 1
int32_t GameMode_GetCoachTrustPending();
void GameMode_SetCoachTrustPending(int32_t value);
// After more than two graded games: one step towards the grade of the mean
// of the last three scores, held by the expected minutes.
void GameMode_UpdateCoachTrust();

// ------------------------------------------------------------ playing time

// The minutes after a game of the score, stored in ExpectedMinutes and the
// career player's minutes allotment.
void GameMode_UpdateExpectedMinutes(float score);
// The top the overall rating allows: 28 at 50 and below, 41 from 85.
int32_t GameMode_GetExpectedMinutesTop(int32_t overall);

// ------------------------------------------------------------ picking goals

// The brackets around an overall fraction: lo the last whose level is at
// most L, hi the first whose level is at least L.
void GameMode_GetGoalBrackets(float level, int32_t* lo, int32_t* hi);
// The pick weights of the 22 kinds for the role at the level (0 where the
// table lacks a value at either bracket).
void GameMode_GetCoachGoalWeights(int32_t table, int32_t role, float level, int32_t* weights);
void GameMode_PickCoachGoals(int32_t role, int32_t role2, float level, float opponent_level, int32_t minutes,
                             CAREER_GOAL_RECORD* first, CAREER_GOAL_RECORD* second);

// ------------------------------------------------------------ roles and small values

constexpr int32_t COACH_ROLE_GROUPS = 11;  // groups 1..11
// The group of each role 0..30.
extern const int8_t COACH_ROLE_GROUP_TABLE[COACH_GOAL_ROLES];
// The group 1..11 of the player's role (bits 0-4 of +188); 0 without a
// player or for the unused role 31.
int32_t GameMode_GetRoleGroup(const PLAYERDATA* player);
// 100 when the value is the negation of the flag, else -100.
int32_t GameMode_SignedHundred(int32_t flag, int32_t value);
// 100 for a nonzero flag, else 0.
int32_t GameMode_FlagHundred(int32_t flag);

// ------------------------------------------------------------ win streak counters

// In a career at stage 4, outside the pause menus (career screen states 4
// and 5), when the team is the career player's (by team id): the second
// accomplishment counter counted up or reset, or the first.
void GameMode_CountCareerWinStreak(const TEAMDATA* team);
void GameMode_ResetCareerWinStreak(const TEAMDATA* team);
void GameMode_CountCareerWinStreakFirst(const TEAMDATA* team);
void GameMode_ResetCareerWinStreakFirst(const TEAMDATA* team);
