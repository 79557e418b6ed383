#include "league/game_mode/state/match_link.h"

#include <climits>

#include "league/records/teams/team_data.h"

namespace match_link_local {
GAMEMODE_MATCH_LINK link = {};
}  // namespace match_link_local

namespace MLL = match_link_local;

void GameMode_SetMatchLink(const GAMEMODE_MATCH_LINK* link) { MLL::link = link ? *link : GAMEMODE_MATCH_LINK{}; }
const GAMEMODE_MATCH_LINK& GameMode_GetMatchLink() { return MLL::link; }

// ------------------------------------------------------------ session

PLAYERDATA* GameMode_MatchGetGamePlayer(int32_t side, int32_t slot) {
  return MLL::link.get_game_player ? MLL::link.get_game_player(side, slot) : nullptr;
}
PLAYERDATA* GameMode_MatchGetRosterRow(const PLAYERDATA* match_player) {
  return match_player && MLL::link.get_roster_row ? MLL::link.get_roster_row(match_player) : nullptr;
}
TEAMDATA* GameMode_MatchGetHomeGameTeam() {
  return MLL::link.get_home_game_team ? MLL::link.get_home_game_team() : nullptr;
}
TEAMDATA* GameMode_MatchGetAwayGameTeam() {
  return MLL::link.get_away_game_team ? MLL::link.get_away_game_team() : nullptr;
}
TEAMDATA* GameMode_MatchGetGameTeam(int32_t side) {
  return side == 0 ? GameMode_MatchGetHomeGameTeam() : side == 1 ? GameMode_MatchGetAwayGameTeam() : nullptr;
}
int32_t GameMode_MatchGetPlayerCount(int32_t side) {
  const TEAMDATA* team = GameMode_MatchGetGameTeam(side);
  if (!team) return 0;
  const int32_t count = team->player_count;
  return count < 12 ? count : 12;
}
PLAYERDATA* GameMode_MatchFindPlayerById(const PLAYERDATA* player) {
  return player && MLL::link.find_match_player_by_id ? MLL::link.find_match_player_by_id(player) : nullptr;
}
int32_t GameMode_MatchIsActive() { return MLL::link.get_active_match ? MLL::link.get_active_match() : 0; }
int32_t GameMode_MatchGetState() { return MLL::link.get_match_state ? MLL::link.get_match_state() : 0; }
void GameMode_MatchSetState(int32_t state) {
  if (MLL::link.set_match_state) MLL::link.set_match_state(state);
}
int32_t GameMode_MatchIsStarting() { return MLL::link.is_starting_match ? MLL::link.is_starting_match() : 0; }
int32_t GameMode_MatchIsSimulating() { return MLL::link.is_simulating_game ? MLL::link.is_simulating_game() : 0; }
int32_t GameMode_MatchGetValueOrDefault() {
  return MLL::link.get_match_value_or_default ? MLL::link.get_match_value_or_default() : 1;
}
void* GameMode_MatchGetMainProcess() { return MLL::link.get_main_process ? MLL::link.get_main_process() : nullptr; }
void GameMode_MatchLeave(void* match_screen) {
  if (MLL::link.leave_match) MLL::link.leave_match(match_screen);
}
void GameMode_MatchRestart(int32_t argument) {
  if (MLL::link.restart_match) MLL::link.restart_match(argument);
}

// ------------------------------------------------------------ box lines

namespace match_link_local {
bool ValidBlock(int32_t block) { return block >= 0 && block < GAMEMODE_BOX_BLOCKS; }
bool ValidPeriod(int32_t block) { return block >= 0 && block < GAMEMODE_BOX_PERIODS; }
bool ValidCounter(int32_t counter) { return counter >= 0 && counter < GAMEMODE_BOX_COUNTERS; }
bool ValidSide(int32_t side) { return side == 0 || side == 1; }
}  // namespace match_link_local

int32_t GameMode_MatchHasBoxLine(const PLAYERDATA* match_player) {
  return match_player && MLL::link.has_box_line ? MLL::link.has_box_line(match_player) : 0;
}
int32_t GameMode_MatchGetBoxCounter(const PLAYERDATA* match_player, int32_t block, int32_t counter) {
  if (!match_player || !MLL::link.get_box_counter || !MLL::ValidBlock(block) || !MLL::ValidCounter(counter)) return 0;
  return MLL::link.get_box_counter(match_player, block, counter);
}
int32_t GameMode_MatchGetBoxPoints(const PLAYERDATA* match_player, int32_t block) {
  if (!match_player || !MLL::link.get_box_points || !MLL::ValidBlock(block)) return 0;
  return MLL::link.get_box_points(match_player, block);
}
float GameMode_MatchGetBoxSeconds(const PLAYERDATA* match_player, int32_t block) {
  if (!match_player || !MLL::link.get_box_seconds || !MLL::ValidBlock(block)) return 0.0f;
  return MLL::link.get_box_seconds(match_player, block);
}
void GameMode_MatchAddBoxCounter(const PLAYERDATA* match_player, int32_t period_block, int32_t counter,
                                 int32_t amount) {
  if (match_player && MLL::link.add_box_counter && MLL::ValidPeriod(period_block) && MLL::ValidCounter(counter))
    MLL::link.add_box_counter(match_player, period_block, counter, amount);
}
void GameMode_MatchAddBoxPoints(const PLAYERDATA* match_player, int32_t period_block, int32_t amount) {
  if (match_player && MLL::link.add_box_points && MLL::ValidPeriod(period_block))
    MLL::link.add_box_points(match_player, period_block, amount);
}
void GameMode_MatchSetBoxSeconds(const PLAYERDATA* match_player, float seconds) {
  if (match_player && MLL::link.set_box_seconds) MLL::link.set_box_seconds(match_player, seconds);
}
void GameMode_MatchClearBoxLine(const PLAYERDATA* match_player) {
  if (match_player && MLL::link.clear_box_line) MLL::link.clear_box_line(match_player);
}
int32_t GameMode_MatchGetTeamBoxCounter(int32_t side, int32_t block, int32_t counter) {
  if (!MLL::link.get_team_box_counter || !MLL::ValidSide(side) || !MLL::ValidBlock(block) ||
      !MLL::ValidCounter(counter))
    return 0;
  return MLL::link.get_team_box_counter(side, block, counter);
}
int32_t GameMode_MatchGetTeamBoxPoints(int32_t side, int32_t block) {
  if (!MLL::link.get_team_box_points || !MLL::ValidSide(side) || !MLL::ValidBlock(block)) return 0;
  return MLL::link.get_team_box_points(side, block);
}
int32_t GameMode_MatchGetTeamBoxValue(int32_t side, int32_t block, int32_t value) {
  if (!MLL::link.get_team_box_value || !MLL::ValidSide(side) || !MLL::ValidBlock(block) || value < 0 ||
      value >= GAMEMODE_TEAM_VALUES)
    return 0;
  return MLL::link.get_team_box_value(side, block, value);
}
void GameMode_MatchAddTeamBoxCounter(int32_t side, int32_t period_block, int32_t counter, int32_t amount) {
  if (MLL::link.add_team_box_counter && MLL::ValidSide(side) && MLL::ValidPeriod(period_block) &&
      MLL::ValidCounter(counter))
    MLL::link.add_team_box_counter(side, period_block, counter, amount);
}
void GameMode_MatchAddTeamBoxPoints(int32_t side, int32_t period_block, int32_t amount) {
  if (MLL::link.add_team_box_points && MLL::ValidSide(side) && MLL::ValidPeriod(period_block))
    MLL::link.add_team_box_points(side, period_block, amount);
}
void GameMode_MatchAddTeamBoxValue(int32_t side, int32_t period_block, int32_t value, int32_t amount) {
  if (MLL::link.add_team_box_value && MLL::ValidSide(side) && MLL::ValidPeriod(period_block) && value >= 0 &&
      value < GAMEMODE_TEAM_VALUES)
    MLL::link.add_team_box_value(side, period_block, value, amount);
}
void GameMode_MatchClearTeamBoxLine(int32_t side) {
  if (MLL::link.clear_team_box_line && MLL::ValidSide(side)) MLL::link.clear_team_box_line(side);
}
int32_t GameMode_MatchGetSliderSide(int32_t side) {
  if (!MLL::ValidSide(side)) return 0;
  return MLL::link.get_slider_side ? MLL::link.get_slider_side(side) : side;
}

// ------------------------------------------------------------ rules

int32_t GameMode_MatchGetPlayerItem(int32_t row, int32_t column, int32_t* value, int32_t* count, int32_t* extra) {
  return MLL::link.get_player_item ? MLL::link.get_player_item(row, column, value, count, extra) : 0;
}
int32_t GameMode_MatchMapNoneToMinusOne(int32_t value) {
  if (MLL::link.map_none_to_minus_one) return MLL::link.map_none_to_minus_one(value);
  return value == INT_MAX ? -1 : value;
}
float GameMode_MatchGetPlayerPerformanceScore(int32_t user_slot) {
  return MLL::link.get_player_performance_score ? MLL::link.get_player_performance_score(user_slot) : 75.0f;
}
int32_t GameMode_MatchGradeFromScore(float score) {
  return MLL::link.grade_from_score ? MLL::link.grade_from_score(score) : 0;
}
int32_t GameMode_MatchGetTeamOneScore() { return MLL::link.get_team_one_score ? MLL::link.get_team_one_score() : 0; }
int32_t GameMode_MatchGetTeamTwoScore() { return MLL::link.get_team_two_score ? MLL::link.get_team_two_score() : 0; }
float GameMode_MatchGetRegulationTimeLeft() {
  return MLL::link.get_regulation_time_left ? MLL::link.get_regulation_time_left() : 0.0f;
}
int32_t GameMode_MatchGetCurrentPeriod() {
  return MLL::link.get_current_period ? MLL::link.get_current_period() : 0;
}
float GameMode_MatchGetPeriodLength() { return MLL::link.get_period_length ? MLL::link.get_period_length() : 0.0f; }
