// The rules' live tallies beside the box score: the counters of each human
// user (the user slot that controls the acting player), the two teams'
// scoring runs and each team's box summary, rebuilt from its players' box
// records after every change.
//
// User counters: a row of 18 counters per user slot (room for 21 rows),
// told to at most two listeners on every change; computer-controlled
// players add nothing. Counters 18..25 are derived on read with the fixed
// values 3, 2 and 1 (not the configured point values).
//
// Scoring runs: run value n of a side is the points it scored while the
// other side scored at most n (ten a side). Cleared with the user counters
// at game start (Rules_ResetLiveCounters). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/stats/box_layout.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;

constexpr int32_t RULES_USER_COUNTERS = 18;
constexpr int32_t RULES_USER_COUNTER_ROWS = 21;
constexpr int32_t RULES_COUNTER_LISTENERS = 2;
constexpr int32_t RULES_SCORING_RUN_VALUES = 10;

enum RULES_USER_COUNTER : int32_t {
  RULES_COUNTER_DEFENSIVE_REBOUNDS = 0,
  RULES_COUNTER_OFFENSIVE_REBOUNDS = 1,
  RULES_COUNTER_ASSISTS = 2,
  RULES_COUNTER_BLOCKS = 3,
  RULES_COUNTER_STEALS = 4,
  RULES_COUNTER_FOULS = 5,
  RULES_COUNTER_TURNOVERS = 6,
  RULES_COUNTER_THREES_MADE = 7,
  RULES_COUNTER_THREE_ATTEMPTS = 8,
  RULES_COUNTER_TWOS_MADE = 9,
  RULES_COUNTER_TWO_ATTEMPTS = 10,
  RULES_COUNTER_FREE_THROWS_MADE = 11,
  RULES_COUNTER_SCRIPTED_BASKETS = 12,
  RULES_COUNTER_FLAGGED_BASKETS = 13,
  RULES_COUNTER_FREE_THROW_ATTEMPTS = 14,
  RULES_COUNTER_FIELD_GOAL_STREAK = 15,
  RULES_COUNTER_THREE_STREAK = 16,
  RULES_COUNTER_FREE_THROW_STREAK = 17,
  // Derived.
  RULES_COUNTER_POINTS = 18,
  RULES_COUNTER_REBOUNDS = 19,
  RULES_COUNTER_FIELD_GOALS_MADE = 20,
  RULES_COUNTER_FIELD_GOAL_ATTEMPTS = 21,
  RULES_COUNTER_FIELD_GOALS_MISSED = 22,
  RULES_COUNTER_FREE_THROWS_MISSED = 23,
  RULES_COUNTER_DOUBLE_DOUBLE = 24,
  RULES_COUNTER_TRIPLE_DOUBLE = 25,
};

// A listener is told (kind: 1 add, 2 subtract, 3 clear; user slot or -1;
// counter; amount; actor).
using RULES_COUNTER_LISTENER = void (*)(int32_t kind, int32_t user_slot, int32_t counter, int32_t amount,
                                        GAME_ACTOR* actor);
// 1 when registered (or already registered: it keeps its one place); 0 when
// both places are taken (the list is unchanged) or the listener is null.
int32_t Rules_RegisterCounterListener(RULES_COUNTER_LISTENER listener);
// Clears the counter rows, the listeners and both sides' runs.
void Rules_ResetLiveCounters();

// -1 when the actor's controller has no user slot or its assist flags hold
// 0x200000 or 0x8000; 0 under the career option; else the slot.
int32_t Rules_GetControllingUserSlot(const GAME_ACTOR* actor);
void Rules_AddPlayerGameStat(GAME_ACTOR* actor, int32_t counter, int32_t amount);
// Subtracts only when the counter holds at least the amount (the
// listeners are told either way).
void Rules_SubtractPlayerGameStat(GAME_ACTOR* actor, int32_t counter, int32_t amount);
void Rules_ClearPlayerGameStat(GAME_ACTOR* actor, int32_t counter);
void Rules_AddUserAssists(int32_t user_slot, int32_t amount);
// Counters 0..17 as kept, 18..25 derived; 0 for any other index or slot.
int32_t Rules_GetPlayerGameStat(int32_t user_slot, int32_t counter);

// ------------------------------------------------------------ scoring runs

// Adds p > 0 to the scoring side's ten values and shifts the other side's
// up by p (values below index p become 0). Null or p <= 0: nothing.
void Rules_AddScoringRun(const TEAM_GAME_RECORD* team, int32_t points);
// The run values and start times of a side (0 home, 1 away); null else.
int32_t* Rules_GetScoringRunValues(int32_t side);
float* Rules_GetScoringRunStartTimes(int32_t side);
// The largest value v with v >= minimum and v >= 8 + n at its index n,
// strictly larger than the best so far; 0 points and index 0 when none
// (the start time is then index 0's). Returns the points.
int32_t Rules_GetBestRun(const TEAM_GAME_RECORD* team, int32_t* points, int32_t* index, float* start_time,
                         int32_t minimum);
int32_t Rules_GetBestRun8(const TEAM_GAME_RECORD* team, int32_t* points, int32_t* index, float* start_time);
void Rules_GetRunNow(const TEAM_GAME_RECORD* team, int32_t* points, float* start_time);
// Both sides' best runs of at least 8: home's when strictly larger.
void Rules_GetBestRunOfMatch(const TEAM_GAME_RECORD** team, int32_t* points, int32_t* index, float* start_time);

// ------------------------------------------------------------ team summaries

constexpr int32_t RULES_TEAM_LEADERS = 5;
struct RULES_TEAM_LEADER {
  int32_t value;
  const PLAYERDATA* player;
};
// A team's box summary. The totals have a player's box layout; the head of
// their whole-game row (the points) is the score word.
struct RULES_TEAM_SUMMARY {
  int32_t score;
  BoxScoreBlock totals;
  RULES_TEAM_LEADER scorers[RULES_TEAM_LEADERS];
  RULES_TEAM_LEADER second[RULES_TEAM_LEADERS];  // assists
  RULES_TEAM_LEADER rebounders[RULES_TEAM_LEADERS];
  int32_t period_points[6][3];
  int32_t preset_score;
  int32_t adjustment;
  int32_t stop_streak;
  int32_t scoring_streak;
};
// The summary of a side (0 home, 1 away); null else.
RULES_TEAM_SUMMARY* Rules_GetTeamSummary(int32_t side);

// The current possession read from the director-event history (the
// scoring services' walk; times are its game-time stamps). Its start: the
// latest period-start event (-1 without one) unless the latest change of
// possession is newer; then that change, or the latest inbound before it
// (the change itself without one) when a made shot lies between it and
// the change before; at least 0.
float Rules_GetPossessionStartTime();
// 1 when, for free throws one, two and three in turn, the latest event is
// not older than the start and one of them newer than start + 0.01 s
// records a made throw; 0 at the first kind without one in the possession.
int32_t Rules_HasFreeThrowInPossession();
// Run for the team whose possession ends when the possession clocks start
// (play type 3 only with options 1, 2 and 4; a team without a summary does
// nothing): a made shot at start + 0.01 s or later, or with the flag a made
// free throw in the possession, counts a scoring possession (stops back to
// 0); otherwise a stop (the scoring streak back to 0), unless less than
// 2 s passed since the start and no shot was begun after it.
void Rules_CountPossessionStreaks(const TEAM_GAME_RECORD* team, int32_t free_throw);
void Rules_ClearTeamSummary(RULES_TEAM_SUMMARY* summary);
void Rules_AddBoxRecord(RULES_TEAM_SUMMARY* summary, const BoxScoreBlock* box);
// side 1: the first team record, 0: the second. The team score (the score
// word plus the adjustment, not below 0), or -1 when the team has no
// summary.
int32_t Rules_RebuildTeamSummary(int32_t side);
void Rules_RebuildTeamSummaries();
// Two (three) made + 1 and the points + the configured value, in the
// period's row and the whole-game row. Null: nothing.
void Rules_AddTwoPointMade(BoxScoreBlock* box, int32_t period);
void Rules_AddThreePointMade(BoxScoreBlock* box, int32_t period);
// The points of the team's players' box rows of period min(period, 5).
int32_t Rules_SumTeamPeriodField(const TEAM_GAME_RECORD* team, int32_t period);
// The box record of the player's per-game state, or null.
BoxScoreBlock* Rules_GetPlayerBoxRecord(const PLAYERDATA* player);
// Every per-game state's status word to 2 and its float to 0; a player's
// word (2 for null or a player without a per-game state).
constexpr int32_t RULES_STATUS_WORD_DEFAULT = 2;
void Rules_ResetPlayerStatusWords();
int32_t Rules_GetPlayerStatusWord(const PLAYERDATA* player);
