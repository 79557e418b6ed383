// The box-score recorders of rebounds, blocks, free throws, fouls and
// turnovers, the play tally that remembers who did what in the current
// play, the transition window, the two team statistics records with their
// time-of-possession timers, minutes and plus-minus, and their game-start
// set-up. Every recorder leaves the box records alone while box statistics
// are not kept (play type 3 with an option other than 1). The made and
// missed field goals and steals are shot_box_records.h's.
//
// Team events go to Rules_AddTeamTally: the float tally of the team's
// working block while the team records its history. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/stats/box_layout.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct RULES_SCORING_SERVICES;

constexpr int32_t RULES_TEAM_TALLIES = 19;

// The team events the recorders send.
enum RULES_TEAM_EVENT : int32_t {
  RULES_TEAM_EVENT_FIELD_GOAL = 2,
  RULES_TEAM_EVENT_MADE_FIELD_GOAL = 3,
  RULES_TEAM_EVENT_THREE = 4,
  RULES_TEAM_EVENT_MADE_THREE = 5,
  RULES_TEAM_EVENT_FREE_THROW = 6,
  RULES_TEAM_EVENT_MADE_FREE_THROW = 7,
  RULES_TEAM_EVENT_ASSIST = 8,  // the team AI's assist credit
  RULES_TEAM_EVENT_TURNOVER = 9,
  RULES_TEAM_EVENT_FOUL = 10,
  RULES_TEAM_EVENT_DEFENSIVE_REBOUND = 11,
  RULES_TEAM_EVENT_OFFENSIVE_REBOUND = 12,
  RULES_TEAM_EVENT_STEAL = 13,
  RULES_TEAM_EVENT_BLOCK = 14,
  RULES_TEAM_EVENT_LANE_POINTS = 15,
  RULES_TEAM_EVENT_POINTS = 16,
  RULES_TEAM_EVENT_REPEAT_SHOT = 17,
  RULES_TEAM_EVENT_CONTEXT0_POINTS = 18,
};

// Made / missed in a row: free throws, field goals, threes, twos.
enum RULES_STREAK : int32_t { RULES_STREAK_FREE_THROW, RULES_STREAK_FIELD_GOAL, RULES_STREAK_THREE, RULES_STREAK_TWO };
struct RULES_STREAKS {
  int32_t made[4];
  int32_t missed[4];
};

// The rules' side of a player's per-game record beside his box block.
struct RULES_PLAYER_TALLY {
  RULES_STREAKS streaks;
  int32_t points_total;
  int32_t mark;  // points scored while set are also "marked points"
  float minutes[6];  // seconds by period row; row 0 the game total
  // By period row: the points counted 2 or 3 by shot kind, and the
  // points of repeat shots (a second shot or more in one possession).
  int32_t shot_kind_points[6];
  int32_t repeat_points[6];
};

struct RULES_TEAM_STATS {
  int32_t team_fouls[6];     // by period row
  int32_t team_rebounds[6];  // by period row
  GameTimer possession_timer;  // counts up, a child of the game clock
  int32_t period_words[2];
  int32_t quick_turnovers;
  RULES_STREAKS streaks;
  int32_t lane_streaks[2];  // in the lane / outside
  float time_mark;            // gameplay time the team last gained the ball
  float previous_time_mark;
  float control_change_time;  // gameplay time of its last control-state change
  int32_t points_against_switch;
  int32_t period_noted;
  int32_t base_score;
  float tallies[RULES_TEAM_TALLIES];  // the working block of the team events
};

struct RULES_PLAY_TALLY {
  int32_t fast_break_mark;
  int32_t turnover_flag;
  int32_t free_throw_context[2];  // and-one, second chance
  // The foul record.
  GAME_ACTOR* fouler;
  GAME_ACTOR* fouled;
  int32_t foul_value;
  int32_t foul_type1;
  int32_t foul_type2;
  // The rebound record.
  GAME_ACTOR* rebounder;
  int32_t rebound_kind;
  // The transition window.
  int32_t window_active;
  float window_time;
  float window_holding;
  // The block record.
  GAME_ACTOR* blocker;
  GAME_ACTOR* blocked;
  TEAM_GAME_RECORD* blocker_team;
  float block_time;
  int32_t block_undone;
  GAME_ACTOR* recorded_blocker;  // the last block recorded, for its undo
  GAME_ACTOR* recorded_blocked;
  // The release time of the blocked shot, noted and recorded: a shot is
  // its shooter and its release.
  float blocked_shot_release;
  float recorded_shot_release;
  int32_t last_gainer_user;
  GAME_ACTOR* catcher;
  GAME_ACTOR* first_deflector;
  // The saved window times of the last defensive rebound.
  float saved_window_time;
  float saved_window_holding;
};

RULES_TEAM_STATS* Rules_GetTeamStats(int32_t side);  // 0 home, 1 away
RULES_TEAM_STATS* Rules_GetTeamStatsOf(const TEAM_GAME_RECORD* team);
RULES_PLAY_TALLY* Rules_GetPlayTally();
RULES_PLAYER_TALLY* Rules_GetPlayerTally(const GAME_ACTOR* actor);

// Every play type but 3, and play type 3 with option 1.
int32_t Rules_AreBoxStatsKept();
// The box block of the actor's player's per-game state, or null.
BoxScoreBlock* Rules_GetPlayerGameRecord(const GAME_ACTOR* actor);
// Adds to float tally event (0..18) of the team's working block while the
// team records its history.
void Rules_AddTeamTally(const TEAM_GAME_RECORD* team, int32_t event, float amount);

// ------------------------------------------------------------ recorders
void Rules_RecordDefensiveRebound(GAME_ACTOR* player);
void Rules_UndoDefensiveRebound(GAME_ACTOR* player);
void Rules_RecordOffensiveRebound(GAME_ACTOR* player);
void Rules_UndoOffensiveRebound(GAME_ACTOR* player);
void Rules_RecordTeamRebound(TEAM_GAME_RECORD* team);
// The blocker and blocked shooter of the shot in the air (the current
// ball's); the shot's end takes them out with Rules_FindBlockOnShot (1 when
// both exist) and records the block.
void Rules_NoteBlock(GAME_ACTOR* blocker, GAME_ACTOR* blocked);
int32_t Rules_FindBlockOnShot(GAME_ACTOR** blocker, GAME_ACTOR** blocked);
// A foul on the shot in the air takes back its block, once: one noted on it
// is dropped, one recorded on it is uncounted. A block of an earlier shot
// stays.
void Rules_UndoBlock();
void Rules_RecordTurnover(GAME_ACTOR* player);
// 0 without both players.
int32_t Rules_RecordFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t value, int32_t type);
void Rules_RecordFreeThrowMade(GAME_ACTOR* shooter);
void Rules_RecordFreeThrowMadeInPlay(GAME_ACTOR* shooter);
// The catcher (or the defence's first deflector) of the play; the team
// summaries rebuilt (in play type 3 only for options 1, 2 and 4). The ball
// code keeps no pass-chain record for them to reset.
void Rules_RecordCatch(GAME_ACTOR* catcher);
void Rules_RecordDeflection(GAME_ACTOR* player);
void Rules_RecordPlusMinus(const TEAM_GAME_RECORD* scoring, int32_t points, const TEAM_GAME_RECORD* other);
void Rules_AdjustTeamScore(const TEAM_GAME_RECORD* team, int32_t amount);
void Rules_SetLastGainerUser(const GAME_ACTOR* player);
int32_t Rules_GetLastGainerUser();

// ------------------------------------------------------------ clocks and timing
void Rules_StartTeamPossessionClocks(TEAM_GAME_RECORD* offence, TEAM_GAME_RECORD* defence);
// A stopped clock raised to a floor replays time the players on the court
// have already played: their court time gives those seconds back.
void Rules_TakeBackCourtTime(float seconds);
void Rules_UpdateTallies(float dt);
void Rules_ResetTalliesForPeriod();
void Rules_ResetPlayTally();
// The transition window closes at 8 s open or 2.5 s of holding (time the
// current ball has a holder).
constexpr float RULES_WINDOW_OPEN_LIMIT = 8.0f;
constexpr float RULES_WINDOW_HOLD_LIMIT = 2.5f;

// ------------------------------------------------------------ game start
// Clears both team stats records, the summaries, the live counters and the
// players' box records, resets the tally, starts both possession timers (held, children of the
// game clock) and links each team record to its summary's totals.
void Rules_StartBoxScores();
void Rules_RestartBoxScores();
void Rules_ResetTallyBlock();

// The values of both team stats records, the running times and the
// previous game clock, without references: the timers as value and flags.
struct RULES_TEAM_STATS_SNAPSHOT {
  int32_t team_fouls[2][6];
  int32_t team_rebounds[2][6];
  float timer_values[2];
  uint32_t timer_flags[2];
  int32_t period_words[2][2];
  int32_t quick_turnovers[2];
  RULES_STREAKS streaks[2];
  int32_t lane_streaks[2][2];
  float time_marks[2][2];
  int32_t base_scores[2];
  float tallies[2][RULES_TEAM_TALLIES];
  float running_times[20];
  int32_t running[20];
  float previous_game_clock;
};
// mode 0 writes the snapshot, 1 reads it back.
void Rules_SnapshotTeamStats(RULES_TEAM_STATS_SNAPSHOT* snapshot, int32_t mode);

// Fills the scoring services' recorder entries (made basket, miss,
// turnover, rebounds and their undo, team rebound, foul) with the rules'
// recorders, and the channel award entry with the channels' events.
void Rules_FillRecorderServices(RULES_SCORING_SERVICES* services);
