/*
 * Sets up a playoff-bracket league from a list of teams, takes a league down again to the main
 * menu, and runs the calendar for the league menus. The start backs up the mode settings and the
 * quit restores them, so the two calls belong together. The bracket start also queues the
 * season-closing event, which the advance to season end later looks up as its target date. Calls
 * to the layers above go through one shared service table, and each entry is tested before it is
 * called.
 */
#include "league/game_mode/state/league_start.h"

#include "league/game_mode/season/brackets.h"
#include "league/game_mode/season/season_baseline.h"
#include "league/game_mode/season/draft_order.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/mode_packages.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/records/player_data.h"
#include "league/records/record_setters.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_operations.h"
#include "league/records/teams/team_season_record.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/history/team_stats.h"

namespace league_start_local {

GAMEMODE_LEAGUE_START_SERVICES services = {};
// Counted afresh by each bracket start; quitting the league leaves the last count standing.
int32_t bracket_user_teams = 0;

constexpr int32_t kSeasonClosingEvent = 8;

void HealPlayer(PLAYERDATA* player) {
  if (!player) return;
  RosterRecord_SetPlayerInjuryType(player, 0);
  RosterRecord_SetPlayerInjuryDays(player, 0);
}

}  // namespace league_start_local

namespace LSTART = league_start_local;

void GameMode_SetLeagueStartServices(const GAMEMODE_LEAGUE_START_SERVICES* services) {
  LSTART::services = services ? *services : GAMEMODE_LEAGUE_START_SERVICES{};
}
const GAMEMODE_LEAGUE_START_SERVICES& GameMode_GetLeagueStartServices() { return LSTART::services; }

void GameMode_ResetLeagueDate() {
  if (RosterData_IsWriteLocked()) return;
  // Months count from 0, so 6 is July.
  GameMode_SetLeagueDate(RosterData_MakeDate(2011, 6, 1, 11, 59));
}

int32_t GameMode_GetBracketUserTeamCount() { return LSTART::bracket_user_teams; }

int32_t GameMode_StartPlayoffBracket(TEAMDATA* const* teams, int32_t count) {
  if (!teams || count <= 0) return 0;
  if (count > LEAGUE_HEADER_SLOTS) count = LEAGUE_HEADER_SLOTS;
  const GAMEMODE_LEAGUE_START_SERVICES& sv = LSTART::services;
  LSTART::bracket_user_teams = 0;
  // The header is cleared before the date, mode and phase are set, so the new values go into an
  // emptied header.
  GameMode_ClearLeagueHeader();
  GameMode_ResetLeagueDate();
  GameMode_SetLeagueMode(2);
  GameMode_BackupModeSettings();
  GameMode_SetSeasonPhase(LEAGUE_HEADER_PLAYOFF_PHASE);

  GameMode_ResetBrackets();
  if (sv.reset_presence_context) sv.reset_presence_context();
  if (sv.reset_season_stat_store) sv.reset_season_stat_store();
  if (sv.reset_franchise_state) sv.reset_franchise_state(4);
  GameMode_ClearLeagueEvents();

  for (int32_t i = 0; i < count; ++i) {
    TEAMDATA* team = teams[i];
    if (!team) continue;
    // The slot number is the list index, so a null entry leaves a gap: with teams {A, null, B}, B
    // goes to slot 2, not 1.
    GameMode_SetTeamSlot(i, team);
    if (GameMode_IsUserTeam(team)) ++LSTART::bracket_user_teams;
    RosterRecord_ResetTeamSeasonRecord(team);
    RosterData_ReleaseTeamStatAt(team, 0, 0);
    RosterData_ReleaseTeamStatAt(team, 0, 1);
    // The stored count is capped at the list's capacity so the loop can't read past the player
    // array; null entries inside it are skipped by HealPlayer.
    const int32_t n = team->player_count > TEAMDATA_LIST_CAPACITY ? TEAMDATA_LIST_CAPACITY : team->player_count;
    for (int32_t k = 0; k < n; ++k) LSTART::HealPlayer(team->players[k].get());
  }

  // Runs after the loop, once the teams have their slots.
  if (sv.get_bracket_draft_option && sv.get_bracket_draft_option()) GameMode_StartDraft(1, 16);

  const int32_t year = RosterData_GetDateYear(GameMode_GetLeagueDate());
  // The year comes from the league date, which stays as it was if the roster is write-locked. From
  // the reset date in 2011 this gives month 5 (June), day 23, of 2012.
  GameMode_AddLeagueEvent(LSTART::kSeasonClosingEvent, 0, RosterData_MakeDate(year + 1, 5, 23, 24, 0), 0);
  if (sv.set_activity_kind) sv.set_activity_kind(5);
  return 1;
}

void GameMode_QuitLeague(void* process) {
  const GAMEMODE_LEAGUE_START_SERVICES& sv = LSTART::services;
  if (sv.notify_league_left) sv.notify_league_left();
  if (sv.clear_hub_selection) sv.clear_hub_selection();
  // Leaving the mode releases the packages of the mode left; the season's
  // baseline goes with its league.
  GameMode_ClearSeasonBaseline();
  GameMode_SetLeagueMode(0);
  if (sv.reset_schedule_hub) sv.reset_schedule_hub();
  if (sv.clear_option_context) sv.clear_option_context();

  if (sv.finish_transition) sv.finish_transition(process);
  GameMode_LeaveLeague(process);
  if (sv.stop_menu_music) sv.stop_menu_music(4);
  if (sv.reset_menu_stack) sv.reset_menu_stack(process);
  if (sv.push_main_menu) sv.push_main_menu(process);

  GameMode_LoadStartupRoster(process);
  // The unlocks are snapshotted before the mode settings are restored and put back afterwards, so
  // the restore can't undo them.
  GameMode_SnapshotUnlocks();
  GameMode_RestoreModeSettings();
  GameMode_RestoreUnlocks();
}

int32_t GameMode_PlayCalendarAndMark(uint32_t target, void* context, int32_t reset, int32_t interruptible) {
  const int32_t result = GameMode_AdvanceCalendar(target, context, 1, reset, interruptible);
  // The marks are set whatever the calendar answered, including after an interrupted run.
  GameMode_SetAllTeamAdvanceMarks();
  return result;
}

uint32_t GameMode_AdvanceToSeasonEnd(void* process) {
  const LEAGUE_DATE next = GameMode_GetCalendarGameDate();
  if (next) return next;
  const LEAGUE_DATE target = GameMode_GetNthLeagueEventDate(LSTART::kSeasonClosingEvent, 0);
  // With no closing event queued, or the league already at its date, nothing runs and the menu
  // flag stays untouched.
  if (!target || target == GameMode_GetLeagueDate()) return target;
  const GAMEMODE_LEAGUE_START_SERVICES& sv = LSTART::services;
  // Menu flag 3 is held at 1 during the run, then returned to its earlier value.
  const int32_t flag = sv.get_menu_flag ? sv.get_menu_flag(process, 3) : 0;
  if (sv.set_menu_flag) sv.set_menu_flag(process, 3, 1);
  // Read once before the run, so the hub mark and the closing message follow the same value: the
  // mark needs it zero and mode 1, the message needs it nonzero.
  const int32_t option0 = GameMode_GetFranchiseOption0();
  if (GameMode_GetLeagueMode() == 1 && !option0 && sv.set_hub_running_mark) sv.set_hub_running_mark();
  GameMode_AdvanceCalendar(target, process, 1, 1, 1);
  GameMode_SetAllTeamAdvanceMarks();
  if (sv.set_menu_flag) sv.set_menu_flag(process, 3, flag);
  if (option0 && sv.show_season_end_message) sv.show_season_end_message(process);
  return target;
}
