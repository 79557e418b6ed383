#include "shell/main/league/match_link_services.h"

#include <cstdint>
#include <initializer_list>

#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/state/match_link.h"
#include "shell/main/run/main_run.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"

namespace match_link_services_local {

// A match player is named to the league by its row copy, the record's
// first member.
MATCH_PLAYER* Record(const PLAYERDATA* match_player) {
  return reinterpret_cast<MATCH_PLAYER*>(const_cast<PLAYERDATA*>(match_player));
}
PLAYERDATA* Copy(MATCH_PLAYER* record) { return record ? &record->row : nullptr; }
// Only the session's own records have a roster row to give.
const PLAYERDATA* RosterRow(const PLAYERDATA* match_player) {
  MATCH_PLAYER* record = Record(match_player);
  bool known = Main_IsGamePlayerRecord(record) != 0;
  for (int32_t n = 0; !known && n < MATCH_STAFF_RECORDS; ++n) known = Main_GetStaffRecord(n) == record;
  return known ? record->roster_row : nullptr;
}
// A match player's box score is the block at the head of his per-game
// state's rules record; a team's is the one its team record is bound to.
BoxScoreBlock* Box(const PLAYERDATA* match_player) { return Player_GetGameStats(match_player); }
BoxScoreBlock* TeamBox(int32_t side) {
  const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
  return team ? team->box_score : nullptr;
}

// The league's blocks 0..4 are the periods 1..4 and every overtime, its
// block 5 the game total; the block keeps the total in row 0. Any other
// block is no period (-1).
bool IsLeaguePeriod(int32_t block) { return block >= 0 && block < GAMEMODE_BOX_PERIODS; }
int32_t Period(int32_t block) { return block == GAMEMODE_BOX_TOTAL ? 0 : (IsLeaguePeriod(block) ? block + 1 : -1); }

// A league counter number is the counter's place among the block's 16-bit
// counters counted in the game-total row: 2..43 the row counters (0 and 1
// are the points), 264 and 265 the pairs, 276..289 the groups. The places
// in between belong to other periods' rows and name no counter.
uint16_t* Counter(BoxScoreBlock* box, int32_t period, int32_t number) {
  const int32_t row = Player_GetBoxScoreRow(period);
  if (!box || row < 0) return nullptr;
  constexpr int32_t kPairs = BOX_SCORE_ROWS * BOX_SCORE_ROW_COUNTERS;
  constexpr int32_t kGroups = kPairs + BOX_SCORE_ROWS * BOX_SCORE_PAIR_COUNTERS;
  if (number >= 2 && number < BOX_SCORE_ROW_COUNTERS) return &box->period_rows[row][number];
  if (number >= kPairs && number < kPairs + BOX_SCORE_PAIR_COUNTERS) return &box->period_pairs[row][number - kPairs];
  if (number >= kGroups && number < kGroups + BOX_SCORE_GROUP_COUNTERS)
    return &box->period_groups[row][number - kGroups];
  return nullptr;
}
static_assert(GAMEMODE_BOX_OFFENSIVE_REBOUNDS == 264 && GAMEMODE_BOX_DEFENSIVE_REBOUNDS == 265 &&
                  GAMEMODE_BOX_STEALS == 276 && GAMEMODE_BOX_PERSONAL_FOULS == 278 && GAMEMODE_BOX_PLUS_MINUS == 288 &&
                  GAMEMODE_BOX_COUNTERS == 289,
              "the league's counter numbers are places in the block");

int32_t GetCounter(BoxScoreBlock* box, int32_t block, int32_t number) {
  const uint16_t* c = Counter(box, Period(block), number);
  if (!c) return 0;
  return number == GAMEMODE_BOX_PLUS_MINUS ? static_cast<int16_t>(*c) : *c;
}

// Adds into the period and the game total.
void AddCounter(BoxScoreBlock* box, int32_t block, int32_t number, int32_t amount) {
  if (!IsLeaguePeriod(block)) return;
  for (int32_t period : {Period(block), 0})
    if (uint16_t* c = Counter(box, period, number)) *c = static_cast<uint16_t>(*c + static_cast<uint32_t>(amount));
}

// The team values that belong to no player: the team turnovers and the two
// kinds of team rebounds are the block's three totals; the team fouls are
// the team's own personal-foul counter.
int32_t (BoxScoreBlock::*const kTeamTotals[])[BOX_SCORE_ROWS] = {
    &BoxScoreBlock::period_totals_a, &BoxScoreBlock::period_totals_b, &BoxScoreBlock::period_totals_c};
static_assert(GAMEMODE_TEAM_TURNOVERS == 0 && GAMEMODE_TEAM_REBOUNDS_A == 1 && GAMEMODE_TEAM_REBOUNDS_B == 2 &&
                  GAMEMODE_TEAM_FOULS == 3 && GAMEMODE_TEAM_VALUES == 4,
              "team values");

int32_t GetTeamValue(int32_t side, int32_t block, int32_t value) {
  BoxScoreBlock* box = TeamBox(side);
  const int32_t row = Player_GetBoxScoreRow(Period(block));
  if (!box || row < 0) return 0;
  if (value == GAMEMODE_TEAM_FOULS) return GetCounter(box, block, GAMEMODE_BOX_PERSONAL_FOULS);
  return value >= 0 && value < GAMEMODE_TEAM_FOULS ? (box->*kTeamTotals[value])[row] : 0;
}

void AddTeamValue(int32_t side, int32_t block, int32_t value, int32_t amount) {
  BoxScoreBlock* box = TeamBox(side);
  if (!box || !IsLeaguePeriod(block)) return;
  if (value == GAMEMODE_TEAM_FOULS) return AddCounter(box, block, GAMEMODE_BOX_PERSONAL_FOULS, amount);
  if (value < 0 || value >= GAMEMODE_TEAM_FOULS) return;
  for (int32_t period : {Period(block), 0}) {
    int32_t& v = (box->*kTeamTotals[value])[period];
    v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(amount));
  }
}

// Seconds played are the court time of the player's rules record; it is
// kept for the whole game only.
float GetSeconds(const PLAYERDATA* match_player, int32_t block) {
  const PLAYER_GAME_STATE* state = Player_GetGameState(match_player);
  return state && block == GAMEMODE_BOX_TOTAL ? state->rules_record.court_timer.value : 0.0f;
}
void SetSeconds(const PLAYERDATA* match_player, float seconds) {
  if (PLAYER_GAME_STATE* state = Player_GetGameState(match_player)) state->rules_record.court_timer.value = seconds;
}

void ClearBox(const PLAYERDATA* match_player) {
  if (BoxScoreBlock* box = Box(match_player)) *box = BoxScoreBlock{};
  SetSeconds(match_player, 0.0f);
}

}  // namespace match_link_services_local

void Main_InstallMatchLinkServices() {
  namespace L = match_link_services_local;
  GAMEMODE_MATCH_LINK link = {};
  link.get_game_player = [](int32_t side, int32_t slot) { return L::Copy(Main_GetGamePlayer(side, slot)); };
  link.get_roster_row = [](const PLAYERDATA* p) { return const_cast<PLAYERDATA*>(L::RosterRow(p)); };
  link.get_home_game_team = Main_GetHomeGameTeam;
  link.get_away_game_team = Main_GetAwayGameTeam;
  link.find_match_player_by_id = [](const PLAYERDATA* p) { return L::Copy(Main_FindGamePlayerWithId(p)); };
  link.get_active_match = Main_GetActiveMatch;
  link.get_match_state = Main_GetMatchState;
  link.set_match_state = Main_SetMatchState;
  link.is_starting_match = Main_IsStartingMatch;
  link.get_match_value_or_default = Main_GetMatchValueOrDefault;
  link.get_main_process = []() -> void* { return Main_GetMainProcess(); };
  link.restart_match = Main_RestartMatchInPlace;
  link.leave_match = [](void* match_screen) { Main_LeaveMatch(static_cast<MENU_PROCESS*>(match_screen)); };
  link.has_box_line = [](const PLAYERDATA* p) { return L::Box(p) ? 1 : 0; };
  link.get_box_counter = [](const PLAYERDATA* p, int32_t block, int32_t counter) {
    return L::GetCounter(L::Box(p), block, counter);
  };
  link.get_box_points = [](const PLAYERDATA* p, int32_t block) {
    return Player_GetBoxPoints(L::Box(p), L::Period(block));
  };
  link.get_box_seconds = L::GetSeconds;
  link.add_box_counter = [](const PLAYERDATA* p, int32_t block, int32_t counter, int32_t amount) {
    L::AddCounter(L::Box(p), block, counter, amount);
  };
  link.add_box_points = [](const PLAYERDATA* p, int32_t block, int32_t amount) {
    if (L::IsLeaguePeriod(block)) Player_AddBoxPoints(L::Box(p), amount, L::Period(block));
  };
  link.set_box_seconds = L::SetSeconds;
  link.clear_box_line = L::ClearBox;
  link.get_team_box_counter = [](int32_t side, int32_t block, int32_t counter) {
    return L::GetCounter(L::TeamBox(side), block, counter);
  };
  link.get_team_box_points = [](int32_t side, int32_t block) {
    return Player_GetBoxPoints(L::TeamBox(side), L::Period(block));
  };
  link.get_team_box_value = L::GetTeamValue;
  link.add_team_box_counter = [](int32_t side, int32_t block, int32_t counter, int32_t amount) {
    L::AddCounter(L::TeamBox(side), block, counter, amount);
  };
  link.add_team_box_points = [](int32_t side, int32_t block, int32_t amount) {
    if (L::IsLeaguePeriod(block)) Player_AddBoxPoints(L::TeamBox(side), amount, L::Period(block));
  };
  link.add_team_box_value = L::AddTeamValue;
  link.clear_team_box_line = [](int32_t side) {
    if (BoxScoreBlock* box = L::TeamBox(side)) *box = BoxScoreBlock{};
  };
  link.get_slider_side = [](int32_t side) { return Player_GetSliderSide(Player_GetTeamGameRecord(side)); };
  link.get_player_item = Rules_GetPlayerItem;
  link.map_none_to_minus_one = Rules_MapNoneToMinusOne;
  link.get_player_performance_score = Rules_GetPlayerPerformanceScore;
  link.grade_from_score = Rules_GetRatingGrade;
  link.get_team_one_score = Rules_GetTeamOneScore;
  link.get_team_two_score = Rules_GetTeamTwoScore;
  link.get_regulation_time_left = Rules_GetRegulationTimeLeft;
  link.get_current_period = Rules_GetCurrentPeriod;
  link.get_period_length = Rules_GetPeriodLength;
  GameMode_SetMatchLink(&link);
}
