// Entering and leaving leagues: the playoff-bracket league built from a
// list of teams, leaving any league mode for the front end, the league
// date's reset and the two calendar commands of the league menus. The
// franchise and career leagues are set up by their own code; every league
// is left through GameMode_QuitLeague.
//
// The mode's packages are released, the league left and the start-up
// roster loaded through the mode packages (mode_packages.h). What lies
// above the league (the online services, the franchise engine's state, the
// league hub, the menus and their music, the message box) comes through GAMEMODE_LEAGUE_START_SERVICES. A null entry
// answers as a world without it: nothing to tell, no menu, the
// bracket's draft option off, menu flags 0. Main thread only.
#pragma once
#include <cstdint>

struct TEAMDATA;

struct GAMEMODE_LEAGUE_START_SERVICES {
  // Franchise option of the bracket league: run a fantasy draft at start.
  int32_t (*get_bracket_draft_option)();
  // Online services: the presence context after the brackets reset, the
  // offline activity kind, and that the league was left.
  void (*reset_presence_context)();
  void (*set_activity_kind)(int32_t kind);
  void (*notify_league_left)();
  // Roster and franchise engine: the season-stat store of a new league and
  // the engine's state of a kind.
  void (*reset_season_stat_store)();
  void (*reset_franchise_state)(int32_t kind);
  // League hub, schedule hub and front end.
  void (*clear_hub_selection)();
  void (*reset_schedule_hub)();
  void (*clear_option_context)();
  void (*set_hub_running_mark)();
  // The process's menus.
  void (*finish_transition)(void* process);
  void (*stop_menu_music)(int32_t kind);
  void (*reset_menu_stack)(void* process);
  void (*push_main_menu)(void* process);
  int32_t (*get_menu_flag)(void* process, int32_t flag);
  void (*set_menu_flag)(void* process, int32_t flag, int32_t value);
  void (*show_season_end_message)(void* process);
};
// Copies the table; null restores the empty world.
void GameMode_SetLeagueStartServices(const GAMEMODE_LEAGUE_START_SERVICES* services);
const GAMEMODE_LEAGUE_START_SERVICES& GameMode_GetLeagueStartServices();

// Unless the roster is write-locked: 1 July 2011, 11:59.
void GameMode_ResetLeagueDate();

// Builds the bracket league (mode 2, phase 14) from count teams (at most
// the 82 slots; null entries are skipped): slots, season records and
// statistics reset, every listed player healed, the season-closing event 8
// queued on 23 June of the next year at hour 24. 0 for a null list or no
// teams, with nothing changed.
int32_t GameMode_StartPlayoffBracket(TEAMDATA* const* teams, int32_t count);
// User teams among the bracket's teams at its start.
int32_t GameMode_GetBracketUserTeamCount();

void GameMode_QuitLeague(void* process);

// The calendar with play set, then every team's advance mark.
int32_t GameMode_PlayCalendarAndMark(uint32_t target, void* context, int32_t reset, int32_t interruptible);
// The date of the next scheduled game when there is one (nothing runs);
// otherwise runs the calendar to the first queued season-closing event
// (type 8) and answers its date (0 when none is queued).
uint32_t GameMode_AdvanceToSeasonEnd(void* process);
