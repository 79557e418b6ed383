// Recording a match played on the court into the league: the players' and
// both teams' season statistics, the teams' situational counters, the
// players' single-game highs, the league's single-game records, the record
// book, fatigue and playing-time mood, injuries taken over from the match
// and the online feats of 5-minute-quarter games. A match that is the
// schedule's current game goes to the scheduled-game recorder instead
// (game_result.h); a historic matchup to its own result check. The weighted
// game score that grades a player's game by his role lives here too.
//
// The recorder runs once per finished match on the main thread while the
// match records are alive; it reads them through the match link
// (match_link.h: a match player is named by its PLAYERDATA copy) and keeps
// no state between matches. During one player's
// recording it selects the season-stat slot (playoff record in phases 12
// and 14 and for a career below stage 4, the special record for teams of
// divisions 6 and 7) and clears both selections at the end, whatever path
// was taken. Every roster write passes the record guard; a refused write
// is skipped and recording goes on. A player without per-game state reads
// all zeros. League records are written only through GameMode_SetLeagueRecord
// (nothing while the roster is write-locked), and a tie keeps the holder.
//
// What lies above the league (the franchise engine's game count, fatigue,
// playing time, replacement signing and post-game advance flag; the online
// feat reporter; the statistics engine's match values)
// and the game types' historic-matchup check come through
// GAMEMODE_POSTGAME_SERVICES. A null entry answers as a world without it:
// no steps, no reporter, every match value 0, no historic check.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;
struct SCHEDULE_GAME;

// ------------------------------------------------- handed-down services

struct GAMEMODE_POSTGAME_SERVICES {
  // Franchise engine.
  void (*set_post_game_advance)(int32_t flag);
  void (*count_team_game)(TEAMDATA* team, int32_t flag);
  void (*sign_replacement_player)(TEAMDATA* team);
  void (*add_player_fatigue)(PLAYERDATA* player, float share);
  void (*apply_playing_time)(PLAYERDATA* player, int32_t minutes, int32_t game_minutes, int32_t started,
                             int32_t fouls);
  // Historic matchups: the result check of a finished historic game.
  int32_t (*check_historic_game_result)(void* process, SCHEDULE_GAME* game);
  // Online services: the feat reporter (null when none) and its reports.
  void* (*get_feat_reporter)();
  void (*report_fifty_point_game)(void* reporter, const PLAYERDATA* match_player, const TEAMDATA* team,
                                  int32_t points);
  void (*report_triple_double)(void* reporter, const PLAYERDATA* match_player, const TEAMDATA* team,
                               int32_t points, int32_t assists, int32_t rebounds, int32_t steals, int32_t blocks);
  void (*report_thirty_fifteen_game)(void* reporter, const PLAYERDATA* match_player, const TEAMDATA* team,
                                     int32_t points, int32_t rebounds);
  // Statistics engine: a player's value of a stat id in a scope.
  float (*get_player_value)(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
};
// Copies the table; null restores the empty world.
void GameMode_SetPostGameServices(const GAMEMODE_POSTGAME_SERVICES* services);
const GAMEMODE_POSTGAME_SERVICES& GameMode_GetPostGameServices();

// ------------------------------------------------- recording

// Records the match that has just ended (the league's end-of-match step).
void GameMode_RecordFinishedMatch();
// One side: its players, then (unless the team's division is 9 or 10) the
// team's season statistics and situational counters, then a roster refresh
// when an injury asked for one. Team is the roster team of the side (may
// be null: players only), game team its in-match copy, side 0 home, 1 away.
void GameMode_RecordTeamMatch(TEAMDATA* team, TEAMDATA* game_team, int32_t side);
// One player; refresh is the side's shared flag, set when the team's
// roster must be refreshed after an injury. Null player or record: nothing.
void GameMode_RecordPlayerMatch(PLAYERDATA* player, PLAYERDATA* match_player, TEAMDATA* team, int32_t* refresh);

// ------------------------------------------------- shared with the scheduled recorder

// The 14 single-game values of the highs, in the order they are compared.
enum GAMEMODE_GAME_VALUE : int32_t {
  GAMEMODE_GAME_POINTS,
  GAMEMODE_GAME_FG_MADE,
  GAMEMODE_GAME_FG_ATTEMPTED,
  GAMEMODE_GAME_STEALS,
  GAMEMODE_GAME_BLOCKS,
  GAMEMODE_GAME_THREES_ATTEMPTED,
  GAMEMODE_GAME_THREES_MADE,
  GAMEMODE_GAME_FT_ATTEMPTED,
  GAMEMODE_GAME_FT_MADE,
  GAMEMODE_GAME_OFFENSIVE_REBOUNDS,
  GAMEMODE_GAME_DEFENSIVE_REBOUNDS,
  GAMEMODE_GAME_REBOUNDS,
  GAMEMODE_GAME_ASSISTS,
  GAMEMODE_GAME_MINUTES,
  GAMEMODE_GAME_VALUE_COUNT,
};
constexpr int32_t GAMEMODE_RECORD_BOOK_LINE = 10;

// Division 0..5 or group 4: a team whose players keep book lines, highs
// and league records.
int32_t GameMode_IsRecordedLeagueTeam(const TEAMDATA* team);
// Whether the players' season statistics are recorded for the team: a
// career below stage 4, or a league team, or division 6 or 7.
int32_t GameMode_IsSeasonStatTeam(const TEAMDATA* team);
// Selects the player season-stat slot for one player's recording and
// clears both selections again.
void GameMode_SelectPostGameStatSlot(const TEAMDATA* team);
void GameMode_ClearPostGameStatSlot();

// The record book of one game line of GAMEMODE_RECORD_BOOK_LINE values (points, field goals, three-pointers and
// free throws made, rebounds, assists, blocks, steals, minutes, turnovers):
// nothing in phase 12; the playoff book in phase 14; otherwise the regular
// book, then the season book (every row once the team has no game left
// after the league date) and the career book.
void GameMode_RecordGameInBooks(PLAYERDATA* player, TEAMDATA* team, const float* line);
// Career and season highs, then the league records, from the
// GAMEMODE_GAME_VALUE_COUNT values.
void GameMode_RecordPlayerHighs(PLAYERDATA* player, const int32_t* values);
// With 5-minute quarters: 50 points, a triple-double (three of points,
// rebounds, steals, assists and blocks at 10 or more) and 30 points with
// 15 rebounds go to the feat reporter.
void GameMode_ReportOnlineFeats(PLAYERDATA* match_player, TEAMDATA* team, int32_t points, int32_t rebounds,
                                int32_t assists, int32_t steals, int32_t blocks);

// The career flag of an injury taken in the match.
void GameMode_SetCareerInjuredInMatch(int32_t flag);
int32_t GameMode_IsCareerInjuredInMatch();

// ------------------------------------------------- game score

constexpr int32_t GAMEMODE_SCORE_ROLES = 31;
constexpr int32_t GAMEMODE_SCORE_TERMS = 9;
struct GAMEMODE_SCORE_TERM {
  int32_t stat_id;
  int32_t weight;
};
extern const GAMEMODE_SCORE_TERM GAMEMODE_SCORE_TABLE[GAMEMODE_SCORE_ROLES][GAMEMODE_SCORE_TERMS];
// The weighted score of the player's match statistics (scope 0) by the row
// of his role (bits 0-4 of word +188); 0 for role 31, which has no row.
int32_t GameMode_ScoreGameByRole(const PLAYERDATA* match_player);
