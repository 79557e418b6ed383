// The season schedule: one league season's games in ascending order of a
// unique date key, with the stores that live and die with them (the layout
// is in schedule_block.h). One schedule at a time is current; the global
// forms (overloads without a schedule or list argument) work on it and
// answer null, 0 or -1 without one. A second schedule, the working copy,
// is allocated once at module start with the default capacities: it takes
// a reduced copy of the current schedule while a match is played and gives
// the result back afterwards, or is lent out as a schedule of its own.
//
// Keys: a LEAGUE_DATE whose low five bits are a sub-slot 1..31, so that the
// games of one minute stay apart; compared as unsigned. Inserting at a date
// hands out the next free sub-slot of that minute (the next minute after
// the 31st). Every write into a schedule is stored only while
// RosterData_CanWriteStats allows it; the copies of the match copy push an
// unlocked entry on the roster write-lock stack around their stores.
//
// What the schedule needs of later subsystems (the running match and its
// team copies, the statistics engine, the match clock) is handed down in
// SCHEDULE_SERVICES; a null entry answers as a world without a match and
// with every stat 0. The season-line, split and ranking stores inside the
// block are laid out here and worked by their own code, reached through
// SCHEDULE_STORE_CALLS; a null entry places or clears the store's bytes
// only. Main thread only.
#pragma once
#include <cstdint>

#include "league/schedule/schedule_block.h"

struct PLAYERDATA;
struct TEAMDATA;
struct UNIFORMDATA;

// ------------------------------------------------------------ handed-down services

struct SCHEDULE_SERVICES {
  // Non-zero while a match runs.
  int32_t (*get_active_match)();
  // The in-match home and away team copies.
  TEAMDATA* (*get_home_game_team)();
  TEAMDATA* (*get_away_game_team)();
  float (*get_player_value)(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
  float (*get_team_value)(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra);
  int32_t (*is_derived)(int32_t stat_id);
  void (*set_box_score_context)(const void* game, const void* line_store, const void* line);
  // The match clock: regulation time left (seconds), current period, period length (seconds).
  float (*get_regulation_time_left)();
  int32_t (*get_current_period)();
  float (*get_period_length)();
};
// Copies the table; null restores the empty world.
void RosterData_SetScheduleServices(const SCHEDULE_SERVICES* services);
const SCHEDULE_SERVICES& RosterData_GetScheduleServices();

struct SCHEDULE_STORE_CALLS {
  void (*init_season_lines)(SEASON_LINE_STORE* store, SEASON_PLAYER_LINE* players, int32_t player_capacity,
                            SEASON_TEAM_LINE* teams, int32_t team_capacity);
  void (*clear_season_lines)(SEASON_LINE_STORE* store);
  // Fills the match copy's store from the source schedule's.
  void (*build_season_lines_for_match)(SEASON_LINE_STORE* destination, const SCHEDULE* source);
  void (*init_splits)(SPLIT_STORE* store, PLAYER_SPLITS* players, int32_t player_capacity, TEAM_SPLITS* teams,
                      int32_t team_capacity);
  void (*clear_splits)(SPLIT_STORE* store);
  // Copies the split blocks of the game's teams and their players.
  void (*copy_splits_for_match)(SPLIT_STORE* destination, const SCHEDULE* source, const SCHEDULE_GAME* game);
  // Empties the ranking candidates and the ranked lists.
  void (*clear_rankings)(SCHEDULE* schedule);
};
void RosterData_SetScheduleStoreCalls(const SCHEDULE_STORE_CALLS* calls);
const SCHEDULE_STORE_CALLS& RosterData_GetScheduleStoreCalls();

// ------------------------------------------------------------ schedule life and globals

// Clears the module state and allocates the working copy (null on failure).
void RosterData_InitScheduleModule();
uint32_t RosterData_GetScheduleSize(const SCHEDULE_CAPACITIES& capacities);
// Without a buffer one comes from the main heap. A buffer must lie in the
// address window (the stores point with window offsets); null otherwise.
SCHEDULE* RosterData_AllocSchedule(void* buffer, const SCHEDULE_CAPACITIES& capacities);
void RosterData_InitSchedule(SCHEDULE* schedule, SEASON_PLAYER_LINE* player_lines, int32_t player_capacity,
                             SEASON_TEAM_LINE* team_lines, int32_t team_capacity, BOX_LINE* box_lines,
                             int32_t box_games, PLAYER_SPLITS* player_splits, int32_t player_split_capacity,
                             TEAM_SPLITS* team_splits, int32_t team_split_capacity, uint32_t size);
// Keeps the open period and the award slots.
void RosterData_ResetSchedule(SCHEDULE* schedule);
SCHEDULE* RosterData_ReserveWorkingSchedule(const SCHEDULE_CAPACITIES& capacities);
// Null: the current schedule. The working copy is only re-made in place.
void RosterData_FreeSchedule(SCHEDULE* schedule);
int32_t RosterData_HasSchedule();
// Makes it current only while none is; returns the previous current one.
SCHEDULE* RosterData_SetSchedule(SCHEDULE* schedule);
void RosterData_ClearSchedule(SCHEDULE* schedule);
SCHEDULE* RosterData_GetSchedule();
SCHEDULE* RosterData_GetWorkingSchedule();
uint32_t RosterData_GetScheduleByteSize();
// Writes the size word's bytes with self-relative store pointers; the
// number of bytes written, 0 without a schedule.
uint32_t RosterData_SaveSchedule(void* destination);
// Takes a saved block of the current schedule's own size and capacities.
// Everything is checked before anything is written; 0 and the schedule
// unchanged for a block that fails.
int32_t RosterData_LoadSchedule(const void* source, uint32_t source_size);
// The check RosterData_LoadSchedule makes first (1 when it would load).
int32_t RosterData_CheckSchedule(const void* source, uint32_t source_size);

int32_t RosterData_PrepareWorkingSchedule(SCHEDULE_GAME* game);
void RosterData_InstallWorkingSchedule();
SCHEDULE* RosterData_ReleaseWorkingSchedule();
void RosterData_CommitWorkingGame();
void RosterData_SyncWorkingScheduleGames();
void RosterData_FillEmptySchedule();
SCHEDULE_GAME* RosterData_GetWorkingCurrentGame();
int32_t RosterData_IsWorkingSchedulePrepared();
int32_t RosterData_IsWorkingScheduleReserved();

void RosterData_BuildSchedule(SCHEDULE* schedule, const SCHEDULE_SOURCE_GAME* sources, int32_t count);
void RosterData_BuildSchedule(const SCHEDULE_SOURCE_GAME* sources, int32_t count);

// The match copy and the copies of a game list.
void RosterData_CopyScheduleForMatch(SCHEDULE* destination, const SCHEDULE* source, const SCHEDULE_GAME* game,
                                     int32_t day_limit);
void RosterData_CopyScheduleGames(SCHEDULE* destination, const SCHEDULE* source);
void RosterData_MergeScheduleGames(SCHEDULE* destination, const SCHEDULE* source, int32_t whole);

// ------------------------------------------------------------ current game, open period

void RosterData_SetCurrentGame(SCHEDULE* schedule, const SCHEDULE_GAME* game);
// Without a schedule the game becomes the fallback current game.
void RosterData_SetCurrentGame(SCHEDULE_GAME* game);
SCHEDULE_GAME* RosterData_GetCurrentScheduledGame();
// 1 when the current scheduled game's event (bits 18-19 of its word 7) is 3.
int32_t RosterData_IsSpecialScheduledGame();
int32_t RosterData_GetCurrentGameIndex(const SCHEDULE* schedule);
uint32_t RosterData_GetCurrentGameDate();
SCHEDULE_GAME_LIST* RosterData_GetGameList(SCHEDULE* schedule);
SCHEDULE_GAME_LIST* RosterData_GetGameList();
SCHEDULE_GAME* RosterData_GetNextUnplayedGame();
void RosterData_AdvanceFirstUnplayed(SCHEDULE* schedule);
void RosterData_SetOpenPeriod(SCHEDULE* schedule, uint32_t date);
int32_t RosterData_IsInOpenPeriod(const SCHEDULE* schedule, uint32_t date);
int32_t RosterData_CountTeamGamesInOpenPeriod(SCHEDULE* schedule, const TEAMDATA* team);
SCHEDULE_GAME* RosterData_GetGameInOpenPeriod(SCHEDULE* schedule, const TEAMDATA* team, int32_t n);
uint32_t RosterData_GetFirstEvent1GameDate(SCHEDULE_GAME_LIST* list);

// ------------------------------------------------------------ game list

int32_t RosterData_GetGameCount(const SCHEDULE_GAME_LIST* list);
int32_t RosterData_GetGameCount();
SCHEDULE_GAME* RosterData_GetGameAt(SCHEDULE_GAME_LIST* list, int32_t index);
SCHEDULE_GAME* RosterData_GetGameAt(int32_t index);
SCHEDULE_GAME* RosterData_GetFirstScheduledGame();
SCHEDULE_GAME* RosterData_GetLastScheduledGame();
SCHEDULE_GAME* RosterData_GetNextGame(SCHEDULE_GAME_LIST* list, const SCHEDULE_GAME* game);
SCHEDULE_GAME* RosterData_GetNextGame(const SCHEDULE_GAME* game);
SCHEDULE_GAME* RosterData_GetPreviousGame(SCHEDULE_GAME_LIST* list, const SCHEDULE_GAME* game);
SCHEDULE_GAME* RosterData_GetPreviousGame(const SCHEDULE_GAME* game);
// -1 for null or a pointer outside the entries in use.
int32_t RosterData_GetGameIndex(const SCHEDULE_GAME_LIST* list, const SCHEDULE_GAME* game);
int32_t RosterData_GetGameIndex(const SCHEDULE_GAME* game);
// The game's 13-bit key: its index in the current schedule, 0x1fff for a
// game that is not in it.
uint32_t RosterData_GetScheduledGameKey(const SCHEDULE_GAME* game);
// The lower bound: the entry with the key, else the first with a larger key.
int32_t RosterData_FindGameIndexForDate(const SCHEDULE_GAME_LIST* list, uint32_t key);
int32_t RosterData_FindGameIndexForDate(uint32_t key);
SCHEDULE_GAME* RosterData_FindScheduledGame(SCHEDULE_GAME_LIST* list, uint32_t key);
SCHEDULE_GAME* RosterData_FindScheduledGame(uint32_t key);
SCHEDULE_GAME* RosterData_GetGameAtOffsetFromDate(SCHEDULE_GAME_LIST* list, uint32_t key, int32_t offset);
SCHEDULE_GAME* RosterData_GetGameAtOffsetFromDate(uint32_t key, int32_t offset);
SCHEDULE_GAME* RosterData_GetGameOfDay(SCHEDULE_GAME_LIST* list, uint32_t date, int32_t n);
SCHEDULE_GAME* RosterData_GetGameOfDay(uint32_t date, int32_t n);
// Kind 0 counts every kind.
int32_t RosterData_CountGamesOfDay(const SCHEDULE_GAME_LIST* list, uint32_t date, int32_t kind);
int32_t RosterData_CountGamesOfDay(uint32_t date);
int32_t RosterData_CountPlayoffGamesOfDay(uint32_t date);
int32_t RosterData_CountGamesInRange(const SCHEDULE_GAME_LIST* list, uint32_t from, uint32_t to, int32_t kind,
                                     const TEAMDATA* team);
int32_t RosterData_CountGamesInRange(uint32_t from, uint32_t to, int32_t kind, const TEAMDATA* team);
SCHEDULE_GAME* RosterData_FindTeamGameOfDay(SCHEDULE_GAME_LIST* list, uint32_t date, const TEAMDATA* team);
SCHEDULE_GAME* RosterData_FindTeamGameOfDay(uint32_t date, const TEAMDATA* team);

// Null for an invalid date or a full list.
SCHEDULE_GAME* RosterData_InsertGameAtDate(SCHEDULE_GAME_LIST* list, uint32_t date);
int32_t RosterData_RemoveGameEntry(SCHEDULE_GAME_LIST* list, int32_t index);
SCHEDULE_GAME* RosterData_InsertGame(SCHEDULE* schedule, uint32_t date);
SCHEDULE_GAME* RosterData_InsertGame(uint32_t date);
SCHEDULE_GAME* RosterData_InsertGameFromSource(SCHEDULE* schedule, const SCHEDULE_SOURCE_GAME* source);
SCHEDULE_GAME* RosterData_InsertGameFromSource(const SCHEDULE_SOURCE_GAME* source);
SCHEDULE_GAME* RosterData_InsertGameCopy(SCHEDULE* schedule, const SCHEDULE_GAME* game);
SCHEDULE_GAME* RosterData_InsertGameCopy(const SCHEDULE_GAME* game);
int32_t RosterData_RemoveGameAt(SCHEDULE* schedule, int32_t index);
int32_t RosterData_RemoveGameAt(int32_t index);
// Refused (0) for entry 0 and for a game or key not found.
int32_t RosterData_RemoveGame(SCHEDULE* schedule, const SCHEDULE_GAME* game);
int32_t RosterData_RemoveGame(const SCHEDULE_GAME* game);
int32_t RosterData_RemoveGameByDate(SCHEDULE* schedule, uint32_t key);
int32_t RosterData_RemoveGameByDate(uint32_t key);

// ------------------------------------------------------------ team walks and records

// Direction above 0 walks forward, else backward. A second team asks for
// games of both.
SCHEDULE_GAME* RosterData_FindTeamGameFromDate(SCHEDULE_GAME_LIST* list, uint32_t key, int32_t direction,
                                               const TEAMDATA* team, const TEAMDATA* second);
SCHEDULE_GAME* RosterData_StepTeamGame(SCHEDULE_GAME_LIST* list, const SCHEDULE_GAME* game, int32_t direction,
                                       const TEAMDATA* team, const TEAMDATA* second);
// The n-th (0-based) later game of the team (any game without one).
SCHEDULE_GAME* RosterData_GetTeamGameAfter(SCHEDULE_GAME_LIST* list, const SCHEDULE_GAME* game, int32_t n,
                                           const TEAMDATA* team);
// The same over the games whose keys are above the key.
SCHEDULE_GAME* RosterData_GetTeamGameAfterKey(SCHEDULE_GAME_LIST* list, uint32_t key, int32_t n,
                                              const TEAMDATA* team);
SCHEDULE_GAME* RosterData_GetFirstGameOfTeam(const TEAMDATA* team);
SCHEDULE_GAME* RosterData_GetLastGameOfTeamBefore(const TEAMDATA* team, uint32_t key);
SCHEDULE_GAME* RosterData_GetNextGameOfTeamAfterDate(const TEAMDATA* team, uint32_t key);
SCHEDULE_GAME* RosterData_GetPreviousMeetingBefore(const TEAMDATA* team, const TEAMDATA* second, uint32_t key);
SCHEDULE_GAME* RosterData_GetPreviousGameOfTeam(const SCHEDULE_GAME* game, const TEAMDATA* team);
SCHEDULE_GAME* RosterData_GetNextGameOfTeam(const SCHEDULE_GAME* game, const TEAMDATA* team);
SCHEDULE_GAME* RosterData_GetPreviousMeeting(const SCHEDULE_GAME* game, const TEAMDATA* team, const TEAMDATA* second);
SCHEDULE_GAME* RosterData_GetTeamGameAfterDate(uint32_t key, int32_t n, const TEAMDATA* team);

// Over final games from the from key up to the to key; a game not won is a
// loss, or an overtime loss when that output is given and it went to
// overtime.
void RosterData_GetTeamRecordInRange(SCHEDULE_GAME_LIST* list, const TEAMDATA* team, uint32_t from, uint32_t to,
                                     int32_t* wins, int32_t* losses, int32_t* overtime_losses);
void RosterData_GetTeamRecordInRange(const TEAMDATA* team, uint32_t from, uint32_t to, int32_t* wins,
                                     int32_t* losses, int32_t* overtime_losses);
// Adds to the counts; 1 when the walk stopped at a game that is not final.
int32_t RosterData_GetHeadToHead(SCHEDULE_GAME_LIST* list, const TEAMDATA* a, const TEAMDATA* b, int32_t* a_wins,
                                 int32_t* b_wins);
int32_t RosterData_GetHeadToHead(const TEAMDATA* a, const TEAMDATA* b, int32_t* a_wins, int32_t* b_wins);
int32_t RosterData_CountMeetings(const TEAMDATA* a, const TEAMDATA* b);

// ------------------------------------------------------------ game entry

// Getters answer 0 or null for a null game; setters do nothing for one.
void RosterData_ClearGame(SCHEDULE_GAME* game);
void RosterData_ResetGame(SCHEDULE_GAME* game, uint32_t date);
void RosterData_ConstructGame(SCHEDULE_GAME* game, const SCHEDULE_SOURCE_GAME* source);
int32_t RosterData_IsGameValid(const SCHEDULE_GAME* game);
uint32_t RosterData_GetGameDate(const SCHEDULE_GAME* game);
void RosterData_SetGameDate(SCHEDULE_GAME* game, uint32_t key);
uint32_t RosterData_GetGameListedDate(const SCHEDULE_GAME* game);
void RosterData_SetGameListedDate(SCHEDULE_GAME* game, uint32_t date);
int32_t RosterData_GetGameTeamId(const SCHEDULE_GAME* game, int32_t side);
TEAMDATA* RosterData_GetGameTeam(const SCHEDULE_GAME* game, int32_t side);
TEAMDATA* RosterData_GetGameTeam0(const SCHEDULE_GAME* game);
TEAMDATA* RosterData_GetGameTeam1(const SCHEDULE_GAME* game);
// The game's other team; null when the team plays no side of it.
TEAMDATA* RosterData_GetOtherGameTeam(const SCHEDULE_GAME* game, const TEAMDATA* team);
void RosterData_SetGameTeam0(SCHEDULE_GAME* game, const TEAMDATA* team);
void RosterData_SetGameTeam1(SCHEDULE_GAME* game, const TEAMDATA* team);
int32_t RosterData_GameInvolvesTeam(const SCHEDULE_GAME* game, const TEAMDATA* team);
int32_t RosterData_IsHomeTeam(const SCHEDULE_GAME* game, const TEAMDATA* team);
int32_t RosterData_IsAwayTeam(const SCHEDULE_GAME* game, const TEAMDATA* team);
TEAMDATA* RosterData_GetGameOpponent(const SCHEDULE_GAME* game, const TEAMDATA* team);
int32_t RosterData_GetGameKind(const SCHEDULE_GAME* game);
void RosterData_SetGameKind(SCHEDULE_GAME* game, int32_t kind);
int32_t RosterData_IsGameKind1(const SCHEDULE_GAME* game);
int32_t RosterData_IsGameKind3(const SCHEDULE_GAME* game);
int32_t RosterData_GetGameEvent(const SCHEDULE_GAME* game);
void RosterData_SetGameEvent(SCHEDULE_GAME* game, int32_t event);
int32_t RosterData_IsGamePhase1(const SCHEDULE_GAME* game);
int32_t RosterData_IsGameEvent2(const SCHEDULE_GAME* game);
int32_t RosterData_IsGameEvent3(const SCHEDULE_GAME* game);
int32_t RosterData_GetGameStatus(const SCHEDULE_GAME* game);
void RosterData_SetGameStatus(SCHEDULE_GAME* game, int32_t status);
int32_t RosterData_IsGamePlayed(const SCHEDULE_GAME* game);
void RosterData_MarkGamePlayed(SCHEDULE_GAME* game, int32_t played);
int32_t RosterData_GetGameMarkA(const SCHEDULE_GAME* game);
void RosterData_SetGameMarkA(SCHEDULE_GAME* game, int32_t mark);
int32_t RosterData_GetGameMarkB(const SCHEDULE_GAME* game);
void RosterData_SetGameMarkB(SCHEDULE_GAME* game, int32_t mark);
int32_t RosterData_GetGameOvertimes(const SCHEDULE_GAME* game);
void RosterData_SetGameOvertimes(SCHEDULE_GAME* game, int32_t overtimes);
int32_t RosterData_IsGameMarked(const SCHEDULE_GAME* game);
void RosterData_ResetGameResult(SCHEDULE_GAME* game);
// Periods 0..3 and 4 (all overtime); others read 0 and store nothing.
int32_t RosterData_GetGamePeriodScore(const SCHEDULE_GAME* game, int32_t side, int32_t period);
void RosterData_SetGamePeriodScore(SCHEDULE_GAME* game, int32_t side, int32_t period, int32_t points);
int32_t RosterData_GetGameScore(const SCHEDULE_GAME* game, int32_t side);
void RosterData_ClearGameScores(SCHEDULE_GAME* game);
void RosterData_CopyGameScores(SCHEDULE_GAME* destination, const SCHEDULE_GAME* source);
void RosterData_SetGameScoresFromMatch(SCHEDULE_GAME* game);
TEAMDATA* RosterData_GetGameWinner(const SCHEDULE_GAME* game);
TEAMDATA* RosterData_GetGameLoser(const SCHEDULE_GAME* game);
UNIFORMDATA* RosterData_GetGameUniform(const SCHEDULE_GAME* game, int32_t side);
void RosterData_SetGameUniform(SCHEDULE_GAME* game, int32_t side, const UNIFORMDATA* uniform);
int32_t RosterData_IsHomeTeamGroup25(const SCHEDULE_GAME* game);
