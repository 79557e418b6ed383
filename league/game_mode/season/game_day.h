// The scheduled game day: what happens to a game when the calendar run
// reaches its date. A simulated run simulates it; an interactive run asks
// the user (play, simulate, watch the simulation or stop) and a played game
// is set up as the next match. Both teams need a valid starting five first:
// a user team is asked to fix its own, a computer team gets its depth chart
// filled. Also the simulate-all flag of the league state and the venue of a
// scheduled game, with the table of special-venue dates.
//
// Choice codes of the day dialog: 101 play, 102 simulate, 103 watch, 1010
// simulate this and every remaining user game (sets simulate-all); any
// other code stops. GameMode_ChooseGameAction answers 1 play, 2 simulate, 3
// watch, 4 stop; a choice of 0 asks.
//
// What lies above the league (the franchise engine's simulator and its
// special-game steps, the career hook, the menus' dialogs and screens, the
// user-slot assignment) comes through
// GAMEMODE_GAME_DAY_SERVICES. A null entry answers as a world without it:
// no game can be simulated (0), no special-game set-up succeeds, no dialog
// opens (its answer 0: the day dialog stops, the lineup dialog lets the
// game go ahead), and no screen or slot is touched. The match state word is
// the shell's, cleared through the match link (match_link.h).
//
// The special-venue rows are data, not code: a table file written by the
// project's writer ("specialvenues.dat", empty in the default data set),
// read with GameMode_LoadSpecialVenueFile. Without a row a game is played at
// the home team's venue. A damaged file is refused whole and the table kept.
// Main thread only.
#pragma once
#include <cstdint>

#include "league/game_mode/teams/injuries.h"  // GAMEMODE_DIALOG_OPTION
#include "league/roster/league_date.h"

struct SCHEDULE_GAME;
struct TEAMDATA;

// Choice codes of the day dialog and the internal choices.
constexpr int32_t GAMEMODE_DAY_PLAY = 101;
constexpr int32_t GAMEMODE_DAY_SIMULATE = 102;
constexpr int32_t GAMEMODE_DAY_WATCH = 103;
constexpr int32_t GAMEMODE_DAY_SIMULATE_ALL = 1010;
constexpr int32_t GAMEMODE_CHOICE_PLAY = 1;
constexpr int32_t GAMEMODE_CHOICE_SIMULATE = 2;
constexpr int32_t GAMEMODE_CHOICE_WATCH = 3;
constexpr int32_t GAMEMODE_CHOICE_STOP = 4;

constexpr uint32_t GAMEMODE_DAY_DIALOG = 0x500eb118u;
constexpr uint32_t GAMEMODE_LINEUP_DIALOG = 0x1dc13c90u;

// Screens to come back to after a played match, by league kind.
constexpr int32_t GAMEMODE_RETURN_FRANCHISE = 0;
constexpr int32_t GAMEMODE_RETURN_ONLINE_FRANCHISE = 1;
constexpr int32_t GAMEMODE_RETURN_BRACKET = 2;

// ------------------------------------------------------------ handed-down services

struct GAMEMODE_GAME_DAY_SERVICES {
  // Franchise engine: the game simulator (nonzero when the game was
  // simulated); in its watching mode it may ask for the simulation screen.
  int32_t (*simulate_game)(SCHEDULE_GAME* game, void* context, int32_t watching, int32_t* wants_screen);
  // The special-team set-up of a game of kind 1 or 2 (0 when it fails),
  // its aftermath step and the fallback of a failed exhibition game.
  int32_t (*set_up_special_game)(SCHEDULE_GAME* game, void* context);
  void (*run_special_game_aftermath)(SCHEDULE_GAME* game, void* context);
  void (*run_special_game_fallback)(SCHEDULE_GAME* game, void* context);
  void (*set_user_team)(TEAMDATA* team);
  // Career scenes: the step before a game of a career league.
  void (*career_game_hook)(SCHEDULE_GAME* game, void* context);
  // Menus: a dialog with its text and option list (ended by {0, 0}) about
  // two teams (the second may be null); the chosen result.
  int32_t (*open_dialog)(void* context, uint32_t dialog, uint32_t text, const GAMEMODE_DIALOG_OPTION* options,
                         TEAMDATA* a, TEAMDATA* b);
  void (*open_lineup_screen)(void* context, TEAMDATA* team);
  void (*open_simulation_screen)(void* context);
  // The user slots of the context's set-up onto the two sides.
  void (*assign_user_slots)(void* context, TEAMDATA* home, TEAMDATA* away);
  // Front end: the screen after the match, and the league mode's match
  // preparation screen (variant 1: a franchise with franchise option 0).
  void (*remember_return_screen)(int32_t screen);
  void (*open_match_preparation)(void* context, int32_t league_mode, int32_t variant);
};
// Copies the table; null restores the empty world.
void GameMode_SetGameDayServices(const GAMEMODE_GAME_DAY_SERVICES* services);
const GAMEMODE_GAME_DAY_SERVICES& GameMode_GetGameDayServices();

// ------------------------------------------------------------ the day's game

// 1 when the game with exactly that date key was simulated or was already
// played (the schedule cursor then steps on), 0 otherwise.
int32_t GameMode_SimulateScheduledGame(LEAGUE_DATE date, void* context);
// The same without a context and without moving the league date.
int32_t GameMode_SimulateScheduledGameQuietly(LEAGUE_DATE date);
// Nonzero when the game was simulated; the game becomes the current one.
int32_t GameMode_SimulateGame(SCHEDULE_GAME* game, void* context);
// 1 when the game was simulated or already played; 0 when it was set up to
// be played, the user stopped, or a team, a lineup or the game was missing.
int32_t GameMode_PlayScheduledGame(LEAGUE_DATE date, void* context, int32_t choice);
int32_t GameMode_ChooseGameAction(SCHEDULE_GAME* game, void* context);
// The internal choice of a day dialog code (1010 also sets simulate-all).
int32_t GameMode_TakeDayDialogChoice(int32_t code);

// ------------------------------------------------------------ lineups and set-up

// 1 when the team's five starters are its own players or were filled; 0
// when a user team leaves to fix its lineup (the calendar is asked to stop).
int32_t GameMode_EnsureTeamLineup(TEAMDATA* team, void* context);
int32_t GameMode_AreGameTeamsReady(SCHEDULE_GAME* game, void* context);
int32_t GameMode_SetUpScheduledMatch(SCHEDULE_GAME* game, void* context);
// Always 0: the calendar stops because the user leaves for the match.
int32_t GameMode_StartScheduledMatch(SCHEDULE_GAME* game, void* context);

// ------------------------------------------------------------ simulate-all

// Bit 12 of the season flags; not set while an online franchise is active.
void GameMode_SetSimulateAll(int32_t on);
void GameMode_ClearSimulateAll();
int32_t GameMode_IsSimulateAll();
int32_t GameMode_IsPlayAll();

// ------------------------------------------------------------ venues

// A date on which a pairing is played at a special venue (all 32-bit,
// little-endian in the table file).
struct GAMEMODE_SPECIAL_VENUE_ROW {
  uint32_t away_team_id;
  uint32_t home_team_id;
  uint32_t day;    // 1..31
  uint32_t month;  // 0..11
  uint32_t venue_hash;
};
static_assert(sizeof(GAMEMODE_SPECIAL_VENUE_ROW) == 20);
constexpr int32_t GAMEMODE_SPECIAL_VENUE_ROWS = 33;
// The table file: the magic word, the row count (0..33), then the rows.
constexpr uint32_t GAMEMODE_SPECIAL_VENUE_MAGIC = 0x564e5653u;  // "SVNV"
constexpr int32_t GAMEMODE_SPECIAL_VENUE_HEAD = 8;
constexpr const char16_t* GAMEMODE_SPECIAL_VENUE_FILE = u"DVD:specialvenues.dat";

// 1 and the table replaced for a well-formed image; 0 with the table
// unchanged and the reason kept for one that is not.
int32_t GameMode_LoadSpecialVenueTable(const void* bytes, uint32_t size);
// Reads the table file through the file system: 1 when it was loaded.
int32_t GameMode_LoadSpecialVenueFile(const char16_t* path);
const char* GameMode_GetSpecialVenueError();
void GameMode_ClearSpecialVenueTable();
int32_t GameMode_GetSpecialVenueCount();

// The row whose teams, day and month are the game's, with its index; null
// when none (and for a null game).
const GAMEMODE_SPECIAL_VENUE_ROW* GameMode_FindSpecialVenueGame(const SCHEDULE_GAME* game, int32_t* index);
// The special row's venue hash, else the first word of the home team's
// venue record; 0 for a null game or a home team without a venue.
uint32_t GameMode_GetScheduledGameVenue(const SCHEDULE_GAME* game);
