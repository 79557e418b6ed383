// The dated league event queue and the calendar run. Up to 1024 LEAGUE_EVENTs
// stand in the league state record sorted by date as unsigned numbers;
// events of one date keep the order they were added in. A kept event stays
// after it has run with its done bit set; any other is removed. Every write
// to the queue passes the roster write guard: while the roster is
// write-locked nothing is written (and an add reports 0).
//
// A handler is called as (event date, parameter, context) and returns
// nonzero when its event is done, 0 to leave it due and stop the calendar
// run. The 123-entry handler table is constant; handlers of the franchise
// engine and the career scenes lie above the league and are reached through
// LEAGUE_CALENDAR_SERVICES, which the shell fills at start-up. A null
// service answers as a world without that subsystem: franchise handlers and
// the career handler report done, no cancel is raised, no button is down,
// the front-end calendar flags are clear and no menu or progress frame is
// touched. Without a simulate or play entry the game day's own steps run
// (game_day.h). Main thread only.
#pragma once
#include <cstdint>

#include "league/game_mode/state/league_header.h"  // the league date it moves
#include "league/game_mode/state/league_state.h"
#include "league/roster/league_date.h"

// The 8 bytes at offset 4 of an event: what the queries hand out.
struct LEAGUE_EVENT_ACTION {
  int8_t type;  // 0..122, read sign-extended
  uint8_t unused[3];
  int32_t parameter;
};
static_assert(sizeof(LEAGUE_EVENT_ACTION) == 8);

constexpr uint32_t LEAGUE_EVENT_DONE = 1u << 0;
constexpr uint32_t LEAGUE_EVENT_KEPT = 1u << 1;

struct LEAGUE_EVENT {
  LEAGUE_DATE date;  // 0 in a cleared slot
  LEAGUE_EVENT_ACTION action;
  uint32_t flags;  // LEAGUE_EVENT_DONE, LEAGUE_EVENT_KEPT
};
static_assert(sizeof(LEAGUE_EVENT) == GAMEMODE_LEAGUE_EVENT_BYTES);

constexpr int32_t GAMEMODE_LEAGUE_EVENT_TYPES = 123;

using LEAGUE_EVENT_HANDLER = int32_t (*)(LEAGUE_DATE date, int32_t parameter, void* context);

// ------------------------------------------------------------ handed-down services

constexpr int32_t GAMEMODE_FRANCHISE_EVENT_HANDLERS = 94;

struct LEAGUE_CALENDAR_SERVICES {
  // Franchise_OnLeagueEvent<n> at index n (1..93); null table or entry: done.
  const LEAGUE_EVENT_HANDLER* franchise_handlers;
  LEAGUE_EVENT_HANDLER career_on_league_event38;
  // The franchise engine's cancel flag and per-team advance marks (the
  // user-team mark of the league slot and the marks of its franchise
  // options 0 and 3).
  void (*franchise_set_cancel_flag)(int32_t value);
  int32_t (*franchise_is_cancel_requested)();
  void (*franchise_set_advance_marks)(int32_t slot);
  // Replacements of the game day's steps (GameMode_SimulateScheduledGame,
  // GameMode_PlayScheduledGame) for the game of that date key.
  int32_t (*simulate_scheduled_game)(LEAGUE_DATE date, void* context);
  int32_t (*play_scheduled_game)(LEAGUE_DATE date, void* context, int32_t flag);
  // The context menu's user-slot filter (null entry: every slot) and the
  // slots' button words.
  int32_t (*accepts_user_slot)(void* context, int32_t slot);
  uint32_t (*get_input_word7)(int32_t slot, int32_t frame);
  void (*consume_input)(int32_t slot, int32_t frame, uint32_t mask);
  // The two front-end flags that ask the main menu to hear of each game.
  int32_t (*is_calendar_flag_a)();
  int32_t (*is_calendar_flag_b)();
  void* (*get_main_process)();
  int32_t (*is_menu_flag3_set)(void* process);
  void (*set_menu_flag3)(void* process, int32_t flag);
  int32_t (*dispatch_menu_event)(void* process, int32_t event);
  void (*pump_progress_frame)(void* context, int32_t flag);
};
// Copies the table; null restores the empty world.
void GameMode_SetCalendarServices(const LEAGUE_CALENDAR_SERVICES* services);
const LEAGUE_CALENDAR_SERVICES& GameMode_GetCalendarServices();
// The game step of a calendar run through the services above.
int32_t GameMode_RunCalendarGame(LEAGUE_DATE date, void* context, int32_t play);

// ------------------------------------------------------------ queue

void GameMode_ClearLeagueEvents();
void GameMode_ResetLeagueEvents();  // the second entry point of the clear
int32_t GameMode_GetLeagueEventCount();
// Slot 0..1023 of the league state record (past the count a stale or
// cleared slot); null outside.
const LEAGUE_EVENT* GameMode_GetLeagueEvent(int32_t index);
int32_t GameMode_IsLeagueEventQueueBusy();
// 1 when queued; 0 when the queue holds 1024 events or the roster is
// write-locked.
int32_t GameMode_AddLeagueEvent(int32_t type, int32_t parameter, LEAGUE_DATE date, int32_t kept);
// Runs the first not-done event of exactly that date: 1 when one ran.
int32_t GameMode_RunDueLeagueEvent(LEAGUE_DATE date, void* context);
int32_t GameMode_RemoveLeagueEventOnDay(int32_t type, LEAGUE_DATE date);
// Null when there is none; the index is the match, else the first slot at
// or past the day (or the last slot before its end when none is).
const LEAGUE_EVENT_ACTION* GameMode_FindLeagueEventOnDay(LEAGUE_DATE date, int32_t type, int32_t* index);
int32_t GameMode_HasLeagueEventOnDay(LEAGUE_DATE date, int32_t type);
LEAGUE_DATE GameMode_GetNextLeagueEventDate();
LEAGUE_DATE GameMode_GetNthLeagueEventDate(int32_t type, int32_t n);
const LEAGUE_EVENT_ACTION* GameMode_GetNthLeagueEvent(int32_t type, int32_t n);
int32_t GameMode_CountLeagueEvents(int32_t type);
// The handler of a type; null for a pure date mark or a type outside 0..122.
LEAGUE_EVENT_HANDLER GameMode_GetLeagueEventHandler(int32_t type);

// ------------------------------------------------------------ league date and calendar

// The date of the first unplayed game from the schedule's next-game cursor
// on; 0 without one.
LEAGUE_DATE GameMode_GetCalendarGameDate();
// Stores the date only when it is later (unsigned) than the league date.
void GameMode_AdvanceLeagueDate(LEAGUE_DATE date);

// 1 when the target was reached or a stop was requested; 0 when a game or
// event refused, a user cancelled or the franchise cancel flag was raised.
int32_t GameMode_AdvanceCalendar(LEAGUE_DATE target, void* context, int32_t play, int32_t reset,
                                 int32_t interruptible);
int32_t GameMode_IsCalendarAdvancing();
int32_t GameMode_IsCalendarStopRequested();
void GameMode_SetCalendarStopRequest(int32_t value);
// Asks the running calendar to stop; without force nothing happens in a
// career league (mode 3).
void GameMode_RequestCalendarStop(int32_t force);

// The bracket mode's start mark (0:01 on the day before the first game) and
// its daily roster step (the day after it).
void GameMode_ScheduleBracketEvents();
