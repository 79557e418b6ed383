// Career topics: the 232 numbered talking points the career scenes pick
// questions and lines from, the 4,024-byte topic state the career save
// block carries, the raise operation, the rules that raise topics after
// each game of the career club, and the series queries they use.
//
// The topic table is data: "careertopics.dat" on "DVD:", written by the
// project's own writer. Until a file is installed, and after a damaged one
// is refused (the installed table kept, the reason in
// GameMode_GetTopicTableError), every row reads question 0, no minimum
// and no expiry flag.
//
// A topic is raised by setting bit 0 of its record and stamping the current
// league date; a raise is refused while fewer than the topic's minimum days
// have passed since the scenes last used it (use date 0: never used). The
// raise, the post-game rules, the line shift and the trade hook act only in
// a career (league mode 3) at stage 4 with a career player; the clears, the
// resets, the queries and the save section always answer.
//
// The 20-point counter is a run of consecutive games of 20 points or more,
// reset below 20, like the 10-point streak.
//
// What the rules read above the league (the game's stored statistics,
// rankings, the award leaders, the team evaluation, the grade of a
// performance score, the script bindings' player-id table, the match
// actors) comes through GAMEMODE_TOPIC_SERVICES; a null entry answers as a
// world without it: every stat 0, nobody ranked or leading, a team
// evaluation of 30, no grade (the grade topics are skipped), no listed
// opponents, no match actor. The match records and the rules' player
// items come through the match link. A state block is refused whole when
// a flag word holds bits other than the raised bit, an opponent record or
// the starter pair holds an id below -1, the scene value lies outside
// 0..100, a mark is not 0 or 1, an arrival kind is not 0..2 or a streak is
// negative.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "league/roster/league_date.h"

struct PLAYERDATA;
struct TEAMDATA;
struct SCHEDULE_GAME;
struct GAMEMODE_BRACKET_SERIES;
struct GAMEMODE_CAREER_SECTION;

constexpr int32_t CAREER_TOPIC_COUNT = 232;
constexpr int32_t CAREER_TOPIC_EXPIRY_DAYS = 7;
constexpr int32_t CAREER_OPPONENT_RECORDS = 5;
constexpr int32_t CAREER_OPPONENT_COUNTERS = 5;
constexpr int32_t CAREER_TOPIC_HISTORIES = 3;
constexpr int32_t CAREER_TOPIC_HISTORY_ENTRIES = 5;
constexpr int32_t CAREER_TOPIC_SCENE_VALUE_START = 50;
constexpr int32_t CAREER_NO_PLAYER_ID = -1;
// A topic record's flag bit.
constexpr uint32_t CAREER_TOPIC_RAISED = 1u << 0;

// ------------------------------------------------------------ the table

struct CAREER_TOPIC_ROW {
  float question;        // the question the scenes look up
  int32_t minimum_days;  // between the last use and a new raise; 0 no limit
  int32_t expiring;      // 1: a raise lapses after 7 days; 0: at the next expiry pass
};
static_assert(sizeof(CAREER_TOPIC_ROW) == 12, "topic row");

constexpr uint32_t CAREER_TOPIC_FILE_MAGIC = 0x43545A4Bu;  // "KZTC"
constexpr uint32_t CAREER_TOPIC_FILE_VERSION = 1;

struct CAREER_TOPIC_FILE {
  uint32_t magic;
  uint32_t version;
  uint32_t rows;  // CAREER_TOPIC_COUNT
  CAREER_TOPIC_ROW row[CAREER_TOPIC_COUNT];
};
static_assert(sizeof(CAREER_TOPIC_FILE) == 12 + 232 * 12, "topic file");

inline constexpr char16_t CAREER_TOPIC_FILE_PATH[] = u"DVD:careertopics.dat";

// 1 when the bytes form a valid table file and were installed; 0 (table
// unchanged) otherwise. Refused: a wrong size or head, a row 0 that is not
// all zero, a question that is not a finite number, a negative minimum, an
// expiring flag other than 0 or 1.
int32_t GameMode_InstallTopicTable(const void* bytes, uint32_t size);
// Reads CAREER_TOPIC_FILE_PATH and installs it; 0 with the empty table when
// the file is missing or refused.
int32_t GameMode_LoadTopicTable();
void GameMode_ResetTopicTable();  // every row zero
const char* GameMode_GetTopicTableError();
// The row; a topic outside 0..231 reads the empty row 0.
const CAREER_TOPIC_ROW* GameMode_GetTopicRow(int32_t topic);

// ------------------------------------------------------------ the state

struct CAREER_TOPIC_RECORD {
  uint32_t flags;     // CAREER_TOPIC_RAISED
  int32_t value;      // the scenes'
  LEAGUE_DATE raised;  // date of the last raise
  LEAGUE_DATE used;    // date the scenes last used the topic, 0 never
};
static_assert(sizeof(CAREER_TOPIC_RECORD) == 16, "topic record");

// One player who faced the career player at his court slot in this game;
// the in-game career hooks fill the counters.
struct CAREER_OPPONENT_RECORD {
  int32_t player_id;  // -1 free
  int32_t counters[CAREER_OPPONENT_COUNTERS];
};
static_assert(sizeof(CAREER_OPPONENT_RECORD) == 24, "opponent tracking record");

struct CAREER_ARRIVAL {
  LEAGUE_DATE date;
  int32_t team_id;
  int32_t valid;  // 1 once set
  int32_t kind;   // 1 during the season, 2 in the off-season
};
static_assert(sizeof(CAREER_ARRIVAL) == 16);

// First-time marks.
enum CAREER_TOPIC_FIRST : int32_t {
  CAREER_FIRST_7 = 0,
  CAREER_FIRST_8 = 1,
  CAREER_FIRST_9_10 = 2,
  CAREER_FIRST_57 = 3,
  CAREER_FIRST_58 = 4,
  CAREER_FIRST_59 = 5,
  CAREER_FIRST_60 = 6,
  CAREER_FIRST_61 = 7,
  CAREER_FIRST_COUNT = 8,
};

struct CAREER_TOPIC_STATE {
  CAREER_TOPIC_RECORD topic[CAREER_TOPIC_COUNT];
  int32_t win_streak;
  int32_t loss_streak;
  int32_t stat78_streak;
  int32_t twenty_point_run;
  int32_t ten_point_streak;
  int32_t previous_grade;
  int32_t highest_points;  // in an ordinary game; reset only with the whole state
  int32_t first_time[CAREER_FIRST_COUNT];
  int32_t starter_id;           // the club's starter at CP's position at the last pass
  int32_t previous_starter_id;  // the starter before him
  int32_t in_club;              // CP was in his club's list at the last pass
  int32_t scene_value;          // 0..100, the scenes'
  int32_t club_id;              // CP's club at the last pass
  CAREER_ARRIVAL arrival;
  int32_t mid_season_used;  // set by the scenes when they use topic 40, 41 or 42
  int32_t topic43_used;     // set by the scenes when they use topic 43
  CAREER_OPPONENT_RECORD opponent[CAREER_OPPONENT_RECORDS];
  int32_t hook_mark[2];    // read by topics 125 and 126
  int32_t match_value[2];  // copied at the start of the pass; the first read by 113/114
  int32_t game_flag;       // the game's flag bit 23
  int32_t history[CAREER_TOPIC_HISTORIES][CAREER_TOPIC_HISTORY_ENTRIES];  // entry 0 newest
  uint8_t reserved[8];
};
static_assert(offsetof(CAREER_TOPIC_STATE, win_streak) == 3712 && offsetof(CAREER_TOPIC_STATE, first_time) == 3740 &&
                  offsetof(CAREER_TOPIC_STATE, starter_id) == 3772 && offsetof(CAREER_TOPIC_STATE, arrival) == 3792 &&
                  offsetof(CAREER_TOPIC_STATE, opponent) == 3816 && offsetof(CAREER_TOPIC_STATE, hook_mark) == 3936 &&
                  offsetof(CAREER_TOPIC_STATE, history) == 3956 && offsetof(CAREER_TOPIC_STATE, reserved) == 4016,
              "topic state layout");
static_assert(sizeof(CAREER_TOPIC_STATE) == 4024, "topic state");

CAREER_TOPIC_STATE* GameMode_GetCareerTopicState();
int32_t GameMode_GetCareerTopicStateSize();
void GameMode_SaveCareerTopics(void* buffer);
// 1 when the block may load.
int32_t GameMode_ValidateCareerTopics(const void* buffer);
// 0 (nothing changed) when the block is refused.
int32_t GameMode_LoadCareerTopics(const void* buffer);
// The state as the career save block's topic section.
const GAMEMODE_CAREER_SECTION* GameMode_GetCareerTopicSection();

// 1 when the topic's raised bit is set (0 outside 0..231).
int32_t GameMode_IsCareerTopicRaised(int32_t topic);

// ------------------------------------------------------------ services

struct GAMEMODE_TOPIC_SERVICES {
  // Statistics: a player's or a team's value of a stat in a scope (0 the
  // game); a season ranking finished and the player's rank in it (0 none);
  // whether the player is among the league's award leaders.
  float (*get_player_stat)(const PLAYERDATA* player, int32_t stat, int32_t scope);
  float (*get_team_stat)(const TEAMDATA* team, int32_t stat, int32_t scope);
  void (*finish_ranking)(int32_t table);
  int32_t (*get_stat_rank)(int32_t table, const PLAYERDATA* player);
  int32_t (*is_award_leader)(const PLAYERDATA* player);
  // Career post-game update: the career player's team evaluation.
  int32_t (*get_team_evaluation)();
  // Rules: the grade 1..13 of a performance score.
  int32_t (*grade_from_score)(float score);
  // Script bindings: the entry of the player-id table at an index.
  int32_t (*get_script_player_id)(int32_t index);
  // Match actors: the career player's actor, and the court slot of an actor.
  void* (*get_career_actor)();
  int32_t (*get_actor_court_slot)(const void* actor);
};
// Copies the table; null restores the empty world.
void GameMode_SetTopicServices(const GAMEMODE_TOPIC_SERVICES* services);
const GAMEMODE_TOPIC_SERVICES& GameMode_GetTopicServices();

// ------------------------------------------------------------ operations

void GameMode_RaiseCareerTopic(LEAGUE_DATE date, int32_t topic);
// The post-game rules; called after every game of the career club.
void GameMode_RaiseTopicsAfterGame(const SCHEDULE_GAME* game);
// A player joined a club (the career player himself or someone joining his).
void GameMode_OnCareerPlayerTraded(const PLAYERDATA* player, const TEAMDATA* joined, const TEAMDATA* other);
// The initial image and fifteen counters cleared; at career set-up.
void GameMode_ResetCareerTopicState();
// In a career: every topic record and the CP streaks cleared (not the win
// and loss streaks); at the start of a career season.
void GameMode_ClearCareerTopics();
// After a game of the career club: the per-game tracking freed.
void GameMode_ShiftCareerGameLines();
void GameMode_RaiseTopic73();
void GameMode_ClearTopics73And11();
void GameMode_ClearTopics23And34();
void GameMode_ResetStarterTracking();

// ------------------------------------------------------------ series queries

// Over the series' played games of the career club: the largest lead and
// the largest deficit in wins; 0 when never ahead or behind, or without
// a series or club.
int32_t GameMode_GetSeriesMaxLead(const GAMEMODE_BRACKET_SERIES* series);
int32_t GameMode_GetSeriesMaxDeficit(const GAMEMODE_BRACKET_SERIES* series);
// 4-0 series of the career club in rounds 3 (first) down to round r, the
// count reset by any other result.
int32_t GameMode_CountPlayoffSweepRun(int32_t round);

// ------------------------------------------------------------ opponent tracking

// The record of the player's unique id, else the first free one now given
// the id; null when all are used or for a null player.
CAREER_OPPONENT_RECORD* GameMode_FindOrAddOpponentRecord(const PLAYERDATA* player);
// In a match: 1 when the actor is not the career player's actor and holds
// his court slot.
int32_t GameMode_IsCareerMatchupSlot(const void* actor);
