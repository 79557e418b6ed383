// The result of a scheduled game: when the match that has just ended is
// the schedule's current game, its outcome is packed into one 1,228-byte
// GAME_RESULT and recorded from it into the league (schedule entry and
// box-score store, both teams' season statistics and situational counters,
// each player's season line, record book, highs, injuries, and the mode
// follow-ups). In an online franchise the same bytes are the payload of the
// post-game request instead, and nothing is recorded here.
//
// A record is taken as untrusted when it is recorded (it may have been
// built elsewhere or restored): a player list ends at 15 entries or the
// first 0xffff, an injury count above 8 reads 8 (a side has room for eight
// entries, so a ninth injury of a side is dropped when building), and an id
// that no roster player or team carries records nothing.
//
// Packed counters are the low 6 bits of the match's box counters, read back
// unsigned: 64 packs as 0 and a negative plus-minus does not survive.
//
// Post-game steps shared with the recorder of matches without a schedule
// entry (the record book, the highs and league records, the online feats)
// are that recorder's; they and the services above the league (franchise
// engine, arena, online franchise) come in GAMEMODE_RESULT_SERVICES. A null
// entry answers as a world without it: nothing is recorded, reported or
// sent (a send fails). Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "league/schedule/schedule_block.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t GAME_RESULT_SIDE_PLAYERS = 15;
constexpr int32_t GAME_RESULT_SIDE_INJURIES = 8;
constexpr uint16_t GAME_RESULT_NO_PLAYER = 0xFFFF;
constexpr int32_t GAME_RESULT_SEND_ATTEMPTS = 5;
constexpr int32_t GAME_RESULT_SEND_TIMEOUT_SECONDS = 15;

// A player's line (28 bytes).
struct GAME_RESULT_LINE {
  uint32_t unused0;
  uint8_t period_points[6];  // periods 1..4, overtime, 0
  uint8_t unused10[2];
  uint32_t word_a;  // FTM 0-5, FTA 6-11, 2PM 12-17, 2PA 18-23, 3PM 24-29
  uint32_t word_b;  // 3PA 0-5, category points 6-11, OREB 12-17, DREB 18-23, STL 24-29
  uint32_t word_c;  // BLK 0-5, PF 6-11, AST 12-17, TO 18-23, started 24, plus-minus 25-30
  float seconds;
};
static_assert(sizeof(GAME_RESULT_LINE) == 28, "result line");

// An injury entry (16 bytes): word 0 bits 1-16 the unique id, bits 17-24
// the injury type; then the match copy's PLAYERDATA words +56 (low 16 bits
// the days), +60 and +64.
struct GAME_RESULT_INJURY {
  uint32_t id_type;
  uint32_t days;
  uint32_t word60;
  uint32_t word64;
};
static_assert(sizeof(GAME_RESULT_INJURY) == 16, "result injury");

struct GAME_RESULT {
  uint32_t unused0;
  SCHEDULE_GAME game;           // +4
  uint32_t key_word;            // +36: key 0-12, quarter minutes 13-17, home team id 18-28
  uint32_t unused40;
  uint16_t home_team_a;         // +44: team turnovers 0-6, team rebounds A 7-13
  uint16_t home_team_b;         // +46: team rebounds B 0-6
  uint16_t away_team_id;        // +48: bits 0-10
  uint8_t unused50[6];
  uint16_t away_team_a;         // +56
  uint16_t away_team_b;         // +58
  uint16_t home_ids[GAME_RESULT_SIDE_PLAYERS];  // +60
  uint16_t unused90;
  GAME_RESULT_LINE home_lines[GAME_RESULT_SIDE_PLAYERS];  // +92
  uint16_t away_ids[GAME_RESULT_SIDE_PLAYERS];            // +512
  uint16_t unused542;
  GAME_RESULT_LINE away_lines[GAME_RESULT_SIDE_PLAYERS];  // +544
  uint32_t home_injury_count;   // +964: bits 0-3
  GAME_RESULT_INJURY home_injuries[GAME_RESULT_SIDE_INJURIES];  // +968
  uint32_t away_injury_count;   // +1096
  GAME_RESULT_INJURY away_injuries[GAME_RESULT_SIDE_INJURIES];  // +1100
};
static_assert(sizeof(GAME_RESULT) == 1228, "game result");
static_assert(offsetof(GAME_RESULT, game) == 4 && offsetof(GAME_RESULT, key_word) == 36 &&
                  offsetof(GAME_RESULT, home_team_a) == 44 && offsetof(GAME_RESULT, away_team_id) == 48 &&
                  offsetof(GAME_RESULT, away_team_a) == 56 && offsetof(GAME_RESULT, home_ids) == 60 &&
                  offsetof(GAME_RESULT, home_lines) == 92 && offsetof(GAME_RESULT, away_ids) == 512 &&
                  offsetof(GAME_RESULT, away_lines) == 544 && offsetof(GAME_RESULT, home_injury_count) == 964 &&
                  offsetof(GAME_RESULT, home_injuries) == 968 && offsetof(GAME_RESULT, away_injury_count) == 1096 &&
                  offsetof(GAME_RESULT, away_injuries) == 1100,
              "game result layout");

// The packed counters of a line, in their word order: field k of the table
// is word (k / 5) bits 6 (k % 5) .. 6 (k % 5) + 5.
enum GAME_RESULT_COUNTER : int32_t {
  GAME_RESULT_FREE_THROWS_MADE,
  GAME_RESULT_FREE_THROWS_ATTEMPTED,
  GAME_RESULT_TWOS_MADE,
  GAME_RESULT_TWOS_ATTEMPTED,
  GAME_RESULT_THREES_MADE,
  GAME_RESULT_THREES_ATTEMPTED,
  GAME_RESULT_CATEGORY_POINTS,
  GAME_RESULT_OFFENSIVE_REBOUNDS,
  GAME_RESULT_DEFENSIVE_REBOUNDS,
  GAME_RESULT_STEALS,
  GAME_RESULT_BLOCKS,
  GAME_RESULT_PERSONAL_FOULS,
  GAME_RESULT_ASSISTS,
  GAME_RESULT_TURNOVERS,
  GAME_RESULT_COUNTERS
};

// ------------------------------------------------------------ handed-down services

struct GAMEMODE_RESULT_SERVICES {
  // Franchise engine.
  void (*add_player_fatigue)(PLAYERDATA* player, float amount);
  void (*apply_playing_time)(PLAYERDATA* player, int32_t minutes, int32_t game_minutes, int32_t started,
                             int32_t fouls);
  void (*news_step)(int32_t kind, TEAMDATA* team);
  void (*franchise_team_step)(TEAMDATA* team);
  void (*league_mode_follow_up)(SCHEDULE_GAME* game);
  void (*special_game_result)(TEAMDATA* winner, TEAMDATA* loser);
  void (*franchise_post_game)(TEAMDATA* home, TEAMDATA* away);
  void (*daily_team_step)(TEAMDATA* team);
  void (*update_team_after_game)(TEAMDATA* team);
  // Career: whether the career flag is set.
  int32_t (*career_is_flag_set)();
  // Arena: the per-team step of a league game.
  void (*note_league_game_teams)(TEAMDATA* winner, TEAMDATA* loser);
  // Online franchise: makes a post-game request, sends it with a timeout
  // (1 when sent) and destroys it.
  void* (*create_post_game_request)();
  GAME_RESULT* (*get_request_payload)(void* request);
  int32_t (*send_request)(void* request, int32_t timeout_seconds);
  void (*destroy_request)(void* request);
};
// Copies the table; null restores the empty world.
void GameMode_SetResultServices(const GAMEMODE_RESULT_SERVICES* services);
const GAMEMODE_RESULT_SERVICES& GameMode_GetResultServices();

// ------------------------------------------------------------ the record

// Team values 0, player ids 0xffff, lines 0, injury counts and entries 0.
void GameMode_ResetGameResult(GAME_RESULT* record);
// Fills the record from the current scheduled game and the live match;
// leaves it untouched without a current game.
void GameMode_BuildGameResult(GAME_RESULT* record);
// The league's end-of-match step: builds the static record, or with an
// online franchise sends it (five attempts of 15 seconds). 1 when built or
// sent, 0 without a current game or when every send failed.
int32_t GameMode_SendOrBuildGameResult();
GAME_RESULT* GameMode_GetGameResult();  // the static record
void GameMode_RecordScheduledGame(GAME_RESULT* record);
// Its steps, in order: the box-score store of the record's lines, the
// teams' season statistics with each side's players, then the schedule
// entry's period scores and the mode's follow-ups.
void GameMode_StoreResultBoxScore(GAME_RESULT* record);
void GameMode_RecordResultPlayers(GAME_RESULT* record, TEAMDATA* team, int32_t side);
void GameMode_RecordResultTeams(GAME_RESULT* record, TEAMDATA* home, TEAMDATA* away);
void GameMode_FinishResultGame(GAME_RESULT* record, TEAMDATA* home, TEAMDATA* away);

// Side 0 home, 1 away.
int32_t GameMode_SumResultPoints(const GAME_RESULT* record, int32_t side);
int32_t GameMode_SumResultPeriodPoints(const GAME_RESULT* record, int32_t side, int32_t period);  // 1..5
// The number of leading ids before 0xffff, at most 15.
int32_t GameMode_GetResultPlayerCount(const GAME_RESULT* record, int32_t side);
int32_t GameMode_GetResultCounter(const GAME_RESULT_LINE* line, int32_t counter);
int32_t GameMode_GetResultStarted(const GAME_RESULT_LINE* line);
int32_t GameMode_GetResultPlusMinus(const GAME_RESULT_LINE* line);  // 0..63
int32_t GameMode_GetResultLinePoints(const GAME_RESULT_LINE* line);
// (seconds + 30) / 60, truncated.
int32_t GameMode_GetResultLineMinutes(const GAME_RESULT_LINE* line);
// 0..8.
int32_t GameMode_GetResultInjuryCount(const GAME_RESULT* record, int32_t side);

float GameMode_GetTeamWinFraction2(const TEAMDATA* team);
float GameMode_GetTeamMinutesPerGame(const TEAMDATA* team);
