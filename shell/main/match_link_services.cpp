/*
 * Fills one table of function pointers through which the league reaches the running match, and
 * hands it over in a single call. The league names players by PLAYERDATA pointers, so small
 * helpers turn such a pointer back into its match record, or a record into its row, on the way
 * through. Player box entries find their line from that record, team box entries from a side
 * number, and both then use the same box functions. Entries that need no such conversion are plain
 * function addresses.
 */
#include "shell/main/match_link_services.h"

#include "gameplay/players/match_box_line.h"
#include "gameplay/players/slider_side.h"
#include "gameplay/rules/match_clock.h"
#include "gameplay/rules/rules_queries.h"
#include "league/game_mode/match_link.h"
#include "shell/main/main_run.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"

namespace match_link_services_local {

// A match player is named to the league by its row copy, the record's
// first member.
MATCH_PLAYER* Record(const PLAYERDATA* match_player) {
  // The cast holds only while row stays at offset zero of MATCH_PLAYER. It reads nothing, so a
  // pointer to some other PLAYERDATA yields an address that must be checked before use.
  return reinterpret_cast<MATCH_PLAYER*>(const_cast<PLAYERDATA*>(match_player));
}
// A lookup that finds no record reaches the league as null.
PLAYERDATA* Copy(MATCH_PLAYER* record) { return record ? &record->row : nullptr; }
// Only the session's own records have a roster row to give.
const PLAYERDATA* RosterRow(const PLAYERDATA* match_player) {
  MATCH_PLAYER* record = Record(match_player);
  // The address is compared with the session's records before roster_row is read through it. A
  // game player skips the loop; a match with staff record 0 ends it after one pass.
  bool known = Main_IsGamePlayerRecord(record) != 0;
  for (int32_t n = 0; !known && n < MATCH_STAFF_RECORDS; ++n) known = Main_GetStaffRecord(n) == record;
  return known ? record->roster_row : nullptr;
}
MATCH_BOX_LINE* Line(const PLAYERDATA* match_player) { return Player_GetMatchBoxLine(Record(match_player)); }

}  // namespace match_link_services_local

void Main_InstallMatchLinkServices() {
  namespace L = match_link_services_local;
  // Zeroed first, so an entry not set below is null.
  GAMEMODE_MATCH_LINK link = {};
  // The lambdas capture nothing, which lets them convert to the table's plain function pointers.
  link.get_game_player = [](int32_t side, int32_t slot) { return L::Copy(Main_GetGamePlayer(side, slot)); };
  link.get_roster_row = [](const PLAYERDATA* p) { return const_cast<PLAYERDATA*>(L::RosterRow(p)); };
  link.get_home_game_team = Main_GetHomeGameTeam;
  link.get_away_game_team = Main_GetAwayGameTeam;
  link.find_match_player_by_id = [](const PLAYERDATA* p) { return L::Copy(Main_FindMatchPlayerById(p)); };
  link.get_active_match = Main_GetActiveMatch;
  link.get_match_state = Main_GetMatchState;
  link.set_match_state = Main_SetMatchState;
  link.is_starting_match = Main_IsStartingMatch;
  link.get_match_value_or_default = Main_GetMatchValueOrDefault;
  link.get_main_process = []() -> void* { return Main_GetMainProcess(); };
  link.restart_match = Main_RestartMatchInPlace;
  // Turns the line pointer into 1 or 0, so the league can ask whether a line exists without
  // handling the line itself.
  link.has_box_line = [](const PLAYERDATA* p) { return L::Line(p) ? 1 : 0; };
  link.get_box_counter = [](const PLAYERDATA* p, int32_t block, int32_t counter) {
    return Player_GetBoxCounter(L::Line(p), block, counter);
  };
  link.get_box_points = [](const PLAYERDATA* p, int32_t block) { return Player_GetBoxPoints(L::Line(p), block); };
  link.get_box_seconds = [](const PLAYERDATA* p, int32_t block) { return Player_GetBoxSeconds(L::Line(p), block); };
  link.add_box_counter = [](const PLAYERDATA* p, int32_t period, int32_t counter, int32_t amount) {
    Player_AddBoxCounter(L::Line(p), period, counter, amount);
  };
  link.add_box_points = [](const PLAYERDATA* p, int32_t period, int32_t amount) {
    Player_AddBoxPoints(L::Line(p), period, amount);
  };
  link.set_box_seconds = [](const PLAYERDATA* p, float seconds) { Player_SetBoxSeconds(L::Line(p), seconds); };
  link.clear_box_line = [](const PLAYERDATA* p) { Player_ClearBoxLine(L::Line(p)); };
  link.get_team_box_counter = [](int32_t side, int32_t block, int32_t counter) {
    return Player_GetBoxCounter(Player_GetTeamBoxLine(side), block, counter);
  };
  link.get_team_box_points = [](int32_t side, int32_t block) {
    return Player_GetBoxPoints(Player_GetTeamBoxLine(side), block);
  };
  link.get_team_box_value = [](int32_t side, int32_t block, int32_t value) {
    return Player_GetBoxTeamValue(Player_GetTeamBoxLine(side), block, value);
  };
  link.add_team_box_counter = [](int32_t side, int32_t period, int32_t counter, int32_t amount) {
    Player_AddBoxCounter(Player_GetTeamBoxLine(side), period, counter, amount);
  };
  link.add_team_box_points = [](int32_t side, int32_t period, int32_t amount) {
    Player_AddBoxPoints(Player_GetTeamBoxLine(side), period, amount);
  };
  link.add_team_box_value = [](int32_t side, int32_t period, int32_t value, int32_t amount) {
    Player_AddBoxTeamValue(Player_GetTeamBoxLine(side), period, value, amount);
  };
  link.clear_team_box_line = [](int32_t side) { Player_ClearBoxLine(Player_GetTeamBoxLine(side)); };
  // The side number is first turned into the team's game record, which is what the slider lookup
  // takes.
  link.get_slider_side = [](int32_t side) { return Player_GetSliderSide(Player_GetTeamGameRecord(side)); };
  link.get_player_item = Rules_GetPlayerItem;
  link.map_none_to_minus_one = Rules_MapNoneToMinusOne;
  link.get_player_performance_score = Rules_GetPlayerPerformanceScore;
  link.grade_from_score = Rules_GradeFromScore;
  link.get_team_one_score = Rules_GetTeamOneScore;
  link.get_team_two_score = Rules_GetTeamTwoScore;
  link.get_regulation_time_left = Rules_GetRegulationTimeLeft;
  link.get_current_period = Rules_GetCurrentPeriod;
  link.get_period_length = Rules_GetPeriodLength;
  GameMode_SetMatchLink(&link);
}
