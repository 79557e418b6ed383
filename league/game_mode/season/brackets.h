// The two playoff brackets: bracket 0 the league's playoff tree (16 teams
// in two conference halves, games every second day), bracket 1 a smaller
// tournament (8 teams in one half, games every day). A bracket is a
// knockout tree of 15 series in heap order (0 the final, 1-2 the conference
// finals, 3-6 the second round, 7-14 the first round; the parent of series
// i is (i - 1) / 2), or a round-robin group whose standings seed a
// follow-up bracket. The records and their plain accessors live in
// league_state.h (GAMEMODE_BRACKET, saved whole as 8,136 bytes); this
// module seeds them, schedules each series' games into the current
// schedule with its home-court pattern, records finished games, advances
// winners, schedules a round once the round before it is complete, decides
// champions and answers the screens' and the calendar's questions.
//
// Teams are league slots (0xff none); lookups give TEAMDATA through
// GameMode_GetTeamBySlot and null for 0xff. Every bracket write passes the
// roster write guard and is skipped while the roster is write-locked.
// Outside indices (bracket, series, half, game slot) answer null, 0 or the
// documented "none" value and write nothing; a game that belongs to no
// bracket leaves the brackets unchanged. A round-robin table walk stops at
// its 870th entry even when a loaded table holds no 0.
//
// What the brackets ask of later subsystems (the franchise engine, the
// career story, the front end, the team playoff fields and the finals
// award) is handed down in GAMEMODE_BRACKET_SERVICES; a null entry answers
// as a world without that service: nothing is posted, shown or stored, no
// team is chosen, the notice setting is 0 and no message is forbidden.
// Main thread only.
#pragma once
#include <cstdint>

#include "league/game_mode/state/league_state.h"
#include "league/roster/league_date.h"

struct PLAYERDATA;
struct SCHEDULE_GAME;
struct TEAMDATA;

constexpr int32_t GAMEMODE_BRACKET_COUNT = 2;
constexpr int32_t GAMEMODE_BRACKET_SERIES_COUNT = 15;
constexpr int32_t GAMEMODE_BRACKET_SERIES_GAMES = 7;
constexpr int32_t GAMEMODE_BRACKET_SEEDS = 8;
constexpr int32_t GAMEMODE_BRACKET_GROUP_GAMES = 870;
constexpr uint8_t GAMEMODE_BRACKET_NO_TEAM = 0xFF;
constexpr int32_t GAMEMODE_BRACKET_NO_ROUND = 4;
constexpr int32_t GAMEMODE_BRACKET_GAME_HOUR = 19;
constexpr uint32_t GAMEMODE_BRACKET0_NAME = 0x38d2df64u;
constexpr uint32_t GAMEMODE_BRACKET1_NAME = 0x5c407900u;

// Named fields of the records' packed words.
using GAMEMODE_BRACKET_FORMAT = GAMEMODE_BRACKET_SIGNED;     // 0 tree, 1 round-robin group
using GAMEMODE_BRACKET_HOME_RULE = GAMEMODE_BRACKET_VALUE;   // 0 by seed, 1 by record
using GAMEMODE_SERIES_OWNER = GAMEMODE_SERIES_VALUE;
using GAMEMODE_SERIES_TEAM_A = GAMEMODE_SERIES_SLOT_A;
using GAMEMODE_SERIES_TEAM_B = GAMEMODE_SERIES_SLOT_B;
using GAMEMODE_SERIES_WINNER = GAMEMODE_SERIES_SLOT_C;
using GAMEMODE_SERIES_WINS_A = GAMEMODE_SERIES_VALUE_D;
using GAMEMODE_SERIES_WINS_B = GAMEMODE_SERIES_VALUE_E;

// ------------------------------------------------------------ handed-down services

struct GAMEMODE_BRACKET_SERVICES {
  // Franchise season engine.
  void (*franchise_update_standings)();
  void (*franchise_team_playoff_step)(int32_t slot);
  void (*franchise_set_playoff_team)(TEAMDATA* team, int32_t playoff_team);
  // Fills eight teams for the tournament; 0 when it has none.
  int32_t (*franchise_choose_tournament_teams)(TEAMDATA** teams);
  void (*franchise_playoff_progress)(TEAMDATA* winner);
  void (*franchise_add_finals_appearance)(TEAMDATA* team);
  void (*franchise_round_step)(TEAMDATA* team, int32_t round, int32_t won);
  void (*franchise_post_elimination_news)(TEAMDATA* team, int32_t round);
  void (*franchise_record_championship)(TEAMDATA* team, int32_t year);
  // Career story: the team of the career player, whether the career flag
  // is set, the round milestone (1..3) and the championship.
  TEAMDATA* (*career_get_team)();
  int32_t (*career_is_flag_set)();
  void (*career_post_milestone)(int32_t value);
  void (*career_post_championship)();
  // Team record fields: the playoff result byte (0..5) and the team that
  // ended its playoffs; the refresh of a player's season records.
  void (*set_team_playoff_result)(TEAMDATA* team, int32_t result, TEAMDATA* ended_by);
  void (*refresh_player_season_records)(PLAYERDATA* player);
  // Post-game recording: the finals result for the award of the final.
  void (*record_finals_result)(TEAMDATA* champion, TEAMDATA* runner_up, int32_t wins_needed, int32_t loser_wins);
  // Front end: the bracket screen's team table and selected series, a
  // page's game list, the two messages, and what forbids the champion's.
  void (*set_bracket_screen_teams)(TEAMDATA* const* half0, TEAMDATA* const* half1);
  int32_t (*get_selected_series)();
  void (*show_game_list)(void* page, SCHEDULE_GAME* const* games, int32_t count, int32_t first, int32_t flag);
  void (*show_champion_message)(uint32_t bracket_name, TEAMDATA* champion, int32_t user_champion);
  void (*show_user_team_message)(TEAMDATA* team);
  int32_t (*is_champion_message_forbidden)();
  // The playoff notice setting: 1 stops the calendar after each round, 2
  // after the final only, 0 never.
  int32_t (*get_playoff_notice_setting)();
};
// Copies the table; null restores the empty world.
void GameMode_SetBracketServices(const GAMEMODE_BRACKET_SERVICES* services);
const GAMEMODE_BRACKET_SERVICES& GameMode_GetBracketServices();

// ------------------------------------------------------------ set-up

// A transient set-up request for GameMode_FillBracket.
struct GAMEMODE_BRACKET_REQUEST {
  int32_t bracket;                                // 0 or 1
  uint8_t seeds[2][GAMEMODE_BRACKET_SEEDS];       // league slots, 0xff none
  int32_t team_count;                             // 16, 8, 4 or 2
  int32_t half_count;                             // 1 or 2
  LEAGUE_DATE start;                              // 0: no games scheduled
};
// Every seed 0xff, team count 0, one half, no start date.
GAMEMODE_BRACKET_REQUEST GameMode_MakeBracketRequest(int32_t bracket);

// A row of the run-time key table: seed target_seed of bracket's request
// comes from place source_place of source_bracket's results.
struct GAMEMODE_BRACKET_KEY_ROW {
  uint32_t key;
  int32_t bracket;
  int32_t source_bracket;
  int32_t source_place;
  int32_t target_seed;
};
// The table is kept by pointer; null or count 0 empties it.
void GameMode_SetBracketKeyTable(const GAMEMODE_BRACKET_KEY_ROW* rows, int32_t count);

void GameMode_ResetBrackets();
void GameMode_SetDefaultBrackets();
void GameMode_SetRoundSeriesLength(int32_t bracket, int32_t round, int32_t length);
// 0 for a request outside its ranges (nothing written).
int32_t GameMode_FillBracket(const GAMEMODE_BRACKET_REQUEST* request);
void GameMode_StartLeaguePlayoffs();
void GameMode_StartTournamentBracket();
// Bracket 0 from two lists of eight teams (either may be null: no seeds),
// then the playoff games of the list from the first one on.
void GameMode_ImportBracket(const SCHEDULE_GAME* games, int32_t count, TEAMDATA* const* half0,
                            TEAMDATA* const* half1);
// 0 when no row has the key.
int32_t GameMode_SetupBracketFromKey(uint32_t key);

// Schedules every game of the series from the start date (0: home court
// only).
void GameMode_ScheduleSeriesGames(GAMEMODE_BRACKET_SERIES* series, LEAGUE_DATE start);

// ------------------------------------------------------------ results

// 1 when a bracket owns the game (its series or group was updated).
int32_t GameMode_OnBracketGameFinished(const SCHEDULE_GAME* game);
void GameMode_RecordSeriesResult(int32_t bracket, int32_t series, const SCHEDULE_GAME* game);
void GameMode_RecordSeriesGame(int32_t bracket, int32_t series, const SCHEDULE_GAME* game);
void GameMode_AdvanceSeriesWinner(int32_t bracket, int32_t series, TEAMDATA* team, LEAGUE_DATE date);
void GameMode_RecordPlayoffSeries(TEAMDATA* winner, TEAMDATA* loser, int32_t round);
void GameMode_FinishBracket(int32_t bracket);
void GameMode_UpdateGroupStandings(int32_t bracket);

// ------------------------------------------------------------ queries

GAMEMODE_BRACKET_SERIES* GameMode_GetSeries(int32_t bracket, int32_t series);
int32_t GameMode_GetRoundOfSeries(int32_t series);  // 4 outside 0..14
int32_t GameMode_GetFirstSeriesOfRound(int32_t round);
TEAMDATA* GameMode_GetSeriesTeamA(const GAMEMODE_BRACKET_SERIES* series);
TEAMDATA* GameMode_GetSeriesTeamB(const GAMEMODE_BRACKET_SERIES* series);
TEAMDATA* GameMode_GetSeriesWinner(const GAMEMODE_BRACKET_SERIES* series);
int32_t GameMode_GetSeriesTeamAWins(const GAMEMODE_BRACKET_SERIES* series);
int32_t GameMode_GetSeriesTeamBWins(const GAMEMODE_BRACKET_SERIES* series);
int32_t GameMode_GetSeriesGamesPlayed(const GAMEMODE_BRACKET_SERIES* series);
int32_t GameMode_GetSeriesLength(const GAMEMODE_BRACKET_SERIES* series);
uint32_t GameMode_GetSeriesGameDate(const GAMEMODE_BRACKET_SERIES* series, int32_t game);
int32_t GameMode_SeriesHasGames(const GAMEMODE_BRACKET_SERIES* series);
uint32_t GameMode_GetSeriesNextGameDate(const GAMEMODE_BRACKET_SERIES* series);
GAMEMODE_BRACKET_SERIES* GameMode_FindSeriesOfTeam(int32_t bracket, const TEAMDATA* team);
GAMEMODE_BRACKET_SERIES* GameMode_FindSeriesOfTeamInRound(int32_t bracket, int32_t round, const TEAMDATA* team);
GAMEMODE_BRACKET_SERIES* GameMode_FindSeriesOfGame(const SCHEDULE_GAME* game);
int32_t GameMode_GetGameIndexInSeries(const SCHEDULE_GAME* game);  // -1 when none
// The state of the series a game belongs to, seen from the given winner:
// 1 when it has one, with the game's round (0 the final, 3 the first), the
// series wins of the winner and of the other team and whether the series
// is decided; 0 and nothing written when the game is in no series.
int32_t GameMode_GetSeriesStateOfGame(const SCHEDULE_GAME* game, const TEAMDATA* winner, int32_t* round,
                                      int32_t* winner_wins, int32_t* loser_wins, int32_t* decided);
int32_t GameMode_GetRoundOfGame(const SCHEDULE_GAME* game);        // 4 when none
int32_t GameMode_GetBracketOfGame(const SCHEDULE_GAME* game);      // -1 when none
int32_t GameMode_GetRoundOfScheduledGame(const SCHEDULE_GAME* game);
// 0 when no game of the selected series was played.
int32_t GameMode_ShowSeriesGames(void* page, int32_t bracket);
uint32_t GameMode_GetEarliestSeriesGameDate(int32_t bracket);
int32_t GameMode_HasBracketStarted(int32_t bracket);
int32_t GameMode_IsTeamAliveInPlayoffs(const TEAMDATA* team);
int32_t GameMode_IsTeamSeeded(const TEAMDATA* team);
int32_t GameMode_GetSeedPosition(int32_t bracket, const TEAMDATA* team);
TEAMDATA* GameMode_GetSeedTeam(int32_t bracket, int32_t half, int32_t position);
TEAMDATA* GameMode_GetResultTeam(int32_t bracket, int32_t place);
uint32_t GameMode_GetBracketName(int32_t bracket);
int32_t GameMode_GetBracketEntrantCount(int32_t bracket);
// Nonzero when t1 has home court over t2: by seed position in the bracket,
// and by season record (wins minus losses over the current schedule).
int32_t GameMode_CompareSeeds(int32_t bracket, const TEAMDATA* t1, const TEAMDATA* t2);
int32_t GameMode_CompareTeamRecords(const TEAMDATA* t1, const TEAMDATA* t2);
void GameMode_ShowChampionMessage(int32_t bracket);
void GameMode_ShowUserTeamMessage(TEAMDATA* team);
