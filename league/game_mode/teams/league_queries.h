// Small questions about the current league that screens, the franchise
// engine, the career code and gameplay ask many times, and a few small
// services beside them. Every query reads the league header, the roster
// records or the game settings and changes nothing unless it says so.
//
// Lookups answer null (teams) or 0 (values) when nothing qualifies; a
// league-record entry number outside 0..13 means entry 0. Player setters
// write only through the record guard and then set the modified mark;
// league-record setters write nothing while the roster is write-locked.
// What the queries need of the layers above the league comes through
// LEAGUE_QUERY_SERVICES; a null entry answers as a world without that
// service. Main thread only.
#pragma once
#include <cstdint>

#include "league/game_mode/state/league_header.h"
#include "league/roster/league_date.h"

struct TEAMDATA;
struct PLAYERDATA;
struct SCHEDULE_GAME;

// ------------------------------------------------- handed-down services

// The game-type code's controller-assignment list.
struct GAMEMODE_CONTROLLER_ASSIGNMENTS {
  int32_t active;
  int32_t count;
  int32_t* slots;  // user-slot numbers, count of them
};

// One row of the game-type code's training drill table.
struct GAMEMODE_DRILL_ROW {
  int32_t first_rating;
  int32_t has_second;
  int32_t second_rating;
  int32_t has_third;
  int32_t third_rating;
};

struct LEAGUE_QUERY_SERVICES {
  // Menu songs: the league mode's song index and whether one is playable.
  int32_t (*get_mode_song)();
  int32_t (*is_song_valid)(int32_t song);
  // Arena: the shared state word that dialogs clear before they open.
  int32_t (*get_arena_shared_word)();
  void (*set_arena_shared_word)(int32_t value);
  // Menu framework: a one-button message box on a process with the player
  // bound as its first argument.
  void (*message_box)(void* process, uint32_t text_hash, const PLAYERDATA* player);
  // Front end: the pending-event slot of a process.
  void (*set_pending_menu_event)(void* process, uint32_t event_hash, int32_t value);
  // Franchise engine: its cycle step, the three per-team advance marks of
  // a league slot, and the per-slot user-control word.
  void (*run_franchise_cycle_step)(int32_t argument);
  void (*set_team_advance_marks)(int32_t slot);
  int32_t (*is_team_user_controlled)(int32_t slot);
  // Game types: the controller-assignment list (null: none active) and the
  // drill table (0 when the drill has no row).
  GAMEMODE_CONTROLLER_ASSIGNMENTS* (*get_controller_assignments)();
  int32_t (*get_drill_row)(int32_t drill, GAMEMODE_DRILL_ROW* out);
  // Shell: the game loader's prepared test and its prepare operation.
  int32_t (*is_game_loader_prepared)();
  int32_t (*prepare_game_loader)();
  // Career money: the career cost settlement after a match.
  int32_t (*settle_goal_costs)();
  // Brackets: whether the team holds a seed.
  int32_t (*is_team_seeded)(const TEAMDATA* team);
  // The injury-type table: whether a player with that injury may play.
  int32_t (*is_injury_type_playable)(int32_t type);
  // Shell: Main_GetInjuryReturnDate (date, days, team); null answers as a
  // league without an online franchise: date + days.
  LEAGUE_DATE (*get_injury_return_date)(LEAGUE_DATE date, int32_t days, const TEAMDATA* team);
};
// Null restores the empty world.
void GameMode_SetLeagueQueryServices(const LEAGUE_QUERY_SERVICES* services);
const LEAGUE_QUERY_SERVICES& GameMode_GetLeagueQueryServices();
// The return date of an injured player through the shell's service.
LEAGUE_DATE GameMode_GetInjuryReturnDate(LEAGUE_DATE date, int32_t days, const TEAMDATA* team);

// ------------------------------------------------- league teams

TEAMDATA* GameMode_GetNthTeamOfConference(int32_t conference, int32_t n);
// Special teams: division 6 or 7, outside both conferences.
TEAMDATA* GameMode_GetNthSpecialTeam(int32_t n);
TEAMDATA* GameMode_GetNextSpecialTeam(const TEAMDATA* team);
TEAMDATA* GameMode_GetPreviousSpecialTeam(const TEAMDATA* team);
// A pairing record holds its two teams as league slots in 16-bit words 2
// and 3; special when one team is of group 16 and the other of group 17.
int32_t GameMode_IsSpecialPairing(const uint16_t* pairing);
int32_t GameMode_IsSpecialPairingGame(const SCHEDULE_GAME* game);
int32_t GameMode_GetTeamSeedOrNone(const TEAMDATA* team);
// 1 for division 6 or 7 unless bit 26 of word +756 is set.
int32_t GameMode_IsLeagueGroupTeam(const TEAMDATA* team);
// Current-season wins over games played (0 before a game or for null).
float GameMode_GetTeamWinPercentage(const TEAMDATA* team);

// ------------------------------------------------- season and mode

// 14, 29, 58 or 82 games for season-length settings 0, 1, 2 and 3 or more.
int32_t GameMode_GetSeasonLength();
int32_t GameMode_IsOffseasonPhase();
int32_t GameMode_IsRegularSeasonGameDay();
// In a franchise league: the franchise-season local option is on, or the
// play type is 5 or 3.
int32_t GameMode_IsFranchiseSimulationMode();
int32_t GameMode_HasModeSong();
void GameMode_MarkLeagueInSeason();

// ------------------------------------------------- player records

// The signed injury-type byte; in franchise and career leagues 0 once the
// injury days reach 0. A stored type outside the injury table reads 0.
int32_t GameMode_GetInjuryType(const PLAYERDATA* player);
int32_t GameMode_GetInjuryDays(const PLAYERDATA* player);
// Low 9 bits of a day number counted from 1 January 2000.
int32_t GameMode_GetPlayerDayStamp(const PLAYERDATA* player);
void GameMode_SetPlayerDayStamp(PLAYERDATA* player, int32_t value);
void GameMode_SetPlayerWord28(PLAYERDATA* player, int32_t value);
void GameMode_SetPlayerFlag32Bit11(PLAYERDATA* player, int32_t value);
int32_t GameMode_GetMinutesAllotment(const PLAYERDATA* player);

// ------------------------------------------------- league records

constexpr int32_t GAMEMODE_LEAGUE_RECORD_BLOCK_SIZE = 168;
int32_t GameMode_GetLeagueRecordValue(int32_t k);
void GameMode_SetLeagueRecord(int32_t k, uint32_t holder, uint32_t date, int32_t value);
LEAGUE_RECORD_ENTRY* GameMode_GetLeagueRecord(int32_t k);
void GameMode_CopyLeagueRecordsOut(void* buffer);
// Nothing while the roster is write-locked.
void GameMode_CopyLeagueRecordsIn(const void* buffer);

// ------------------------------------------------- franchise cycle and marks

int32_t GameMode_GetFranchiseCycleLength();  // 80
void GameMode_SetFranchiseCycleState(int32_t on);
int32_t GameMode_IsFranchiseCycleOn();
int32_t GameMode_RunFranchiseCycleStep();
int32_t GameMode_AdvanceCalendarAndMark(LEAGUE_DATE target, void* context, int32_t reset, int32_t interruptible);
void GameMode_SetAllTeamAdvanceMarks();

// ------------------------------------------------- user slots

// from, to: user slots 0..9, different; phase 0 remembers, phase 1 writes.
void GameMode_TransferUserSlotSetup(int32_t from, int32_t to, int32_t phase);

// ------------------------------------------------- positions and team grids

int32_t GameMode_IsPositionInGroup(int32_t position, int32_t group);
int32_t GameMode_IsPositionInRow(int32_t row, int32_t position);
int32_t GameMode_GetLineupGroupCount(int32_t kind, int32_t group);
TEAMDATA* GameMode_GetTeamGridTeam(int32_t row, int32_t column);
int32_t GameMode_IsTeamInBrackets(const TEAMDATA* team);

// ------------------------------------------------- user-team cursor

void GameMode_NextUserTeamCursor();
void GameMode_PreviousUserTeamCursor();
TEAMDATA* GameMode_GetCursorUserTeam();
int32_t GameMode_GetUserTeamCursorCount();
void GameMode_SetUserTeamCursorCount(int32_t count);
int32_t GameMode_GetUserTeamCursor();

// ------------------------------------------------- training drills

float GameMode_GetTrainingGain(int32_t rating);
void GameMode_ApplyTrainingDrill(int32_t drill, PLAYERDATA* player);

// ------------------------------------------------- menu and match services

LEAGUE_DATE GameMode_GetCalendarViewDate();
void GameMode_SetCalendarViewDate(LEAGUE_DATE date);
int32_t GameMode_GetOnlineMenuWord();
void GameMode_SetOnlineMenuWord(int32_t value);
int32_t GameMode_PrepareGameLoader();
int32_t GameMode_SettleCareerAfterMatch();
void GameMode_SelectScheduledGameByDate(LEAGUE_DATE date);
void GameMode_PostPendingMenuEvent(void* process);

// ------------------------------------------------- injury notice

constexpr uint32_t GAMEMODE_INJURY_NOTICE_PLAYABLE = 0x8ec5f4d7u;
constexpr uint32_t GAMEMODE_INJURY_NOTICE_OUT = 0x40c84cffu;
// The message for an injured player of a team the user does not run; the
// league-group test is made on the player's own team.
void GameMode_NoticeInjuredPlayer(PLAYERDATA* player, TEAMDATA* given_team, TEAMDATA* team, void* process);
