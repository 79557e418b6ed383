// Game-situation goals: during a league game a constant table of 59 goals
// (a buzzer-beating winner, a triple-double, a four-point play, a comeback,
// a game without substitutions ...) is checked for every human user that
// plays a side, at the goal events the rules and game flow raise. A goal
// holds when every one of its conditions compares its value with its
// threshold successfully.
//
// A per-game situation record (led flags, last basket points, late-basket
// flags, kept-its-five flags, the top-difficulty flag and the enable flag)
// is reset at every match start and changed only by goal events.
//
// Nothing consumes a goal that holds: the checks compute it and drop it
// (GameType_EvaluateGoalsForUser returns the goals that held to its caller;
// the user pass ignores them). An award would attach where a row's last
// condition passes, in GameType_EvaluateGoalsForUser.
//
// The statistics, the director-event history, the replay-clip list, the
// online state, the telemetry record and the match's per-side set-up words
// lie above gameplay: handed down (SITUATION_GOAL_SERVICES). Without them every stat reads 0,
// no director event exists, no replay-clip list exists, no online game
// runs, no match is running, both set-up words are 0 and telemetry is not
// recording. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/director_event_ids.h"

struct PLAYERDATA;
struct TEAMDATA;

// Event kinds of GameType_OnGoalEvent.
constexpr int32_t GOAL_EVENT_MADE_BASKET = 0;
constexpr int32_t GOAL_EVENT_SHOT_ENDED = 3;
constexpr int32_t GOAL_EVENT_SUBSTITUTION_DONE = 5;
constexpr int32_t GOAL_EVENT_GAME_END = 6;
constexpr int32_t GOAL_EVENT_PERIOD = 7;
constexpr int32_t GOAL_EVENT_KINDS = 8;

constexpr int32_t SITUATION_GOAL_COUNT = 59;

// The statistic that is the score.
constexpr int32_t GOAL_STAT_SCORE = 55;

// A value routine's answer when its player is missing; a condition on it
// fails whatever its compare.
constexpr float GOAL_NO_VALUE = 3.4028235e38f;

struct SITUATION_GOAL_SERVICES {
  // Stats engine: a team's or player's value of a stat in a scope (0 the
  // current game, 1..3 periods).
  float (*team_stat)(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra);
  float (*player_stat)(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
  // Director-event history: the newest event of an id; the next older event
  // of an id than a given one; word n of an event's first payload part
  // (laid out in 32-bit words). Null when none.
  const void* (*newest_event)(int32_t event_id);
  const void* (*older_event)(const void* node, int32_t event_id);
  uint32_t (*payload_word)(const void* node, int32_t index);
  // Replays: 1 when a replay-clip list exists.
  int32_t (*replay_clip_list_exists)();
  // Online: 1 while an online game runs; the active online user's cached
  // profile record.
  int32_t (*online_game_in_progress)();
  void* (*online_cached_profile)();
  // The match's set-up word of a side (0 home, 1 away).
  int32_t (*side_setup_word)(int32_t side);
  // The match-setting word that holds a user slot out of the checks.
  int32_t (*user_slot_held)(int32_t user);
  // Match: 1 inside a match.
  int32_t (*in_match)();
  // Presentation: 1 while telemetry recording is on; the telemetry record
  // (a byte buffer).
  int32_t (*is_telemetry_recording)();
  uint8_t* (*telemetry_record)();
};
// The table is copied; null restores the empty world.
void GameType_SetSituationGoalServices(const SITUATION_GOAL_SERVICES* services);
const SITUATION_GOAL_SERVICES& GameType_GetSituationGoalServices();

// ------------------------------------------------- situation record

struct SITUATION_GOAL_RECORD {
  int32_t led[2];          // home, away: that side's score exceeded the other's after a basket
  int32_t last_basket_points;
  int32_t scored_late[2];  // home, away: a basket in the closing phase
  int32_t kept_five[2];    // home, away: 1 until a substitution clears it
  int32_t top_difficulty;
  int32_t enabled;
};
const SITUATION_GOAL_RECORD& GameType_GetSituationRecord();

// Match start: the record reset, goals enabled outside career games.
// Returns the new enable flag.
int32_t GameType_ResetSituationGoals();
void GameType_DisableSituationGoals();
int32_t GameType_AreSituationGoalsEnabled();
void GameType_ResetSituationFlags();
void GameType_SetTopDifficultyFlag(int32_t value);

// ------------------------------------------------- goal table

// The sides a condition is read over: the user's team and its opponent.
struct GOAL_SIDES {
  int32_t team_side;  // 0 home, 1 away
  TEAMDATA* team;
  TEAMDATA* opponent;
};

using GOAL_COMPARE = int32_t (*)(float value, float threshold);
using GOAL_VALUE = float (*)(const GOAL_SIDES& sides, int32_t first, int32_t second);

struct GOAL_CONDITION {
  GOAL_COMPARE compare;  // null: the condition is skipped
  GOAL_VALUE value;      // null: the value is 0
  int32_t first;
  int32_t second;
  float threshold;
};

struct SITUATION_GOAL {
  uint32_t trigger_mask;  // a bit per event kind that checks the goal
  int32_t condition_count;
  const GOAL_CONDITION* conditions;
};

// The goal table, rows by goal number (at most SITUATION_GOAL_COUNT);
// tests install their own. Null restores the built-in table.
struct SITUATION_GOAL_TABLE {
  const SITUATION_GOAL* rows;
  int32_t count;
};
const SITUATION_GOAL_TABLE& GameType_GetSituationGoalTable();
void GameType_SetSituationGoalTable(const SITUATION_GOAL_TABLE* table);

// The trigger bit of an event kind 0..7; 0 for any other kind.
uint32_t GameType_GoalEventMask(int32_t kind);

// value >= threshold; threshold >= value.
int32_t Anim_CompareAtLeast(float value, float threshold);
int32_t Anim_CompareAtMost(float value, float threshold);
// A value getter of the table that answers -2 whatever the sides.
float Anim_ConstantMinusTwo(const GOAL_SIDES& sides, int32_t first, int32_t second);
int32_t GameType_GoalEqual(float value, float threshold);

float GameType_GoalTeamStat(const GOAL_SIDES& sides, int32_t first, int32_t second);
float GameType_GoalOpponentStat(const GOAL_SIDES& sides, int32_t first, int32_t second);
float GameType_GoalStatMargin(const GOAL_SIDES& sides, int32_t first, int32_t second);
float GameType_GoalPlayerStat(const GOAL_SIDES& sides, int32_t first, int32_t second);
float GameType_GoalTeamPlayerFeat(const GOAL_SIDES& sides, int32_t first, int32_t second);
float GameType_GoalDeficitOverPeriods(const GOAL_SIDES& sides, int32_t first, int32_t second);
float GameType_GoalWinningBasketMargin(const GOAL_SIDES& sides, int32_t first, int32_t second);
float GameType_GoalSituationFlag(const GOAL_SIDES& sides, int32_t first, int32_t second);
float GameType_GoalFourPointPlay(const GOAL_SIDES& sides, int32_t first, int32_t second);
float GameType_GoalFirstPeriodMargin(const GOAL_SIDES& sides, int32_t first, int32_t second);

// 1 when every condition of the goal holds over the sides; a goal without
// conditions or a number outside the table never holds.
int32_t GameType_CheckGoal(int32_t goal, const GOAL_SIDES& sides);

// ------------------------------------------------- events and checks

// Kind 0..7, side 0 home, 1 away, 2 both, value (the points of a made
// basket). Updates the record, then checks the users.
void GameType_OnGoalEvent(int32_t kind, int32_t side, int32_t value);
// 1 when the gate lets goals be checked.
int32_t GameType_GoalGateOpen();
void GameType_EvaluateGoalsForUsers(int32_t kind, int32_t side);
// Bit n set: goal n held for the user. 0 for a slot outside 0..9.
uint64_t GameType_EvaluateGoalsForUser(int32_t user, uint32_t trigger_mask);
// The gate, then a pass over the user slots that changes nothing.
void GameType_GoalUserGate(const void* event_node);

// ------------------------------------------------- telemetry and online

// While telemetry recording is on: the telemetry record's first byte counts
// the event and its second byte takes the float at the event record's tenth
// 32-bit word; inside a match, the user gate.
void GameType_OnTelemetryEvent(const uint32_t* event_record);

// Marks the online goal state pending.
void GameType_SetOnlineGoalStatePending();
// When pending: the cached profile record of the active online user, the
// word cleared; else null.
void* GameType_ClearOnlineGoalState();
