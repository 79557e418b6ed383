// The running match as the league reads and writes it: the shell's match
// session (the in-match player records and team copies, the match state
// and the exits), the per-game box lines of gameplay's player state and
// the rules' match values. All of it lies above the league, so it is
// handed down once at start-up in GAMEMODE_MATCH_LINK and reached only
// through the GameMode_Match* functions below.
//
// A match player is named by its row copy: the in-match record begins with
// a copy of the player's PLAYERDATA taken at match start, so the league
// passes that copy's address wherever a match player is meant and reads
// the copy's fields directly. The roster row it stands for comes from
// GameMode_MatchGetRosterRow.
//
// Box lines: every match player with per-game state, and each side's
// team, has one. Each counter is kept per block: blocks 0..3 the periods
// 1..4, block 4 all overtime, block 5 (GAMEMODE_BOX_TOTAL) the game total.
// Counters are named by their box counter numbers (GAMEMODE_BOX_*); they
// read unsigned 16-bit, except the plus-minus which reads signed. Points
// are kept 32-bit and seconds played as a float. A team's line also holds
// the turnovers and the two kinds of team rebounds that belong to no
// player, and the team fouls.
//
// A null entry, an unknown block or counter, and a player without per-game
// state answer as a world without a match: no records, no teams, every
// value 0, writes dropped; no player item, performance score 75, grade 0, no
// matchup. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

// ------------------------------------------------------------ box lines

constexpr int32_t GAMEMODE_BOX_PERIODS = 5;  // blocks 0..4: periods 1..4, overtime
constexpr int32_t GAMEMODE_BOX_OVERTIME = 4;
constexpr int32_t GAMEMODE_BOX_TOTAL = 5;
constexpr int32_t GAMEMODE_BOX_BLOCKS = 6;

// Box counter numbers.
constexpr int32_t GAMEMODE_BOX_FREE_THROWS_MADE = 2;
constexpr int32_t GAMEMODE_BOX_FREE_THROWS_ATTEMPTED = 3;
constexpr int32_t GAMEMODE_BOX_TWOS_MADE = 4;
constexpr int32_t GAMEMODE_BOX_TWOS_ATTEMPTED = 5;
constexpr int32_t GAMEMODE_BOX_THREES_MADE = 6;
constexpr int32_t GAMEMODE_BOX_THREES_ATTEMPTED = 7;
constexpr int32_t GAMEMODE_BOX_CATEGORY_POINTS = 21;
constexpr int32_t GAMEMODE_BOX_OFFENSIVE_REBOUNDS = 264;
constexpr int32_t GAMEMODE_BOX_DEFENSIVE_REBOUNDS = 265;
constexpr int32_t GAMEMODE_BOX_STEALS = 276;
constexpr int32_t GAMEMODE_BOX_BLOCKS_MADE = 277;
constexpr int32_t GAMEMODE_BOX_PERSONAL_FOULS = 278;
constexpr int32_t GAMEMODE_BOX_ASSISTS = 280;
constexpr int32_t GAMEMODE_BOX_TURNOVERS = 281;
constexpr int32_t GAMEMODE_BOX_PLUS_MINUS = 288;  // signed
constexpr int32_t GAMEMODE_BOX_COUNTERS = 289;    // numbers 0..288

// The team values of a team line that belong to no player.
constexpr int32_t GAMEMODE_TEAM_TURNOVERS = 0;
constexpr int32_t GAMEMODE_TEAM_REBOUNDS_A = 1;
constexpr int32_t GAMEMODE_TEAM_REBOUNDS_B = 2;
constexpr int32_t GAMEMODE_TEAM_FOULS = 3;
constexpr int32_t GAMEMODE_TEAM_VALUES = 4;

// ------------------------------------------------------------ handed-down services

struct GAMEMODE_MATCH_LINK {
  // Shell: the session's records. Side 0 home, 1 away; slot 0..11.
  PLAYERDATA* (*get_game_player)(int32_t side, int32_t slot);
  PLAYERDATA* (*get_roster_row)(const PLAYERDATA* match_player);
  TEAMDATA* (*get_home_game_team)();
  TEAMDATA* (*get_away_game_team)();
  // The record (home side, then away, then the extra records) whose player
  // has the row's unique id (+282).
  PLAYERDATA* (*find_match_player_by_id)(const PLAYERDATA* player);
  // Shell: the match and its state.
  int32_t (*get_active_match)();
  int32_t (*get_match_state)();
  void (*set_match_state)(int32_t state);
  int32_t (*is_starting_match)();
  int32_t (*is_simulating_game)();
  int32_t (*get_match_value_or_default)();
  void* (*get_main_process)();
  void (*leave_match)(void* match_screen);
  void (*restart_match)(int32_t argument);
  // Gameplay: box lines (player: its match copy; team: side 0 or 1).
  int32_t (*has_box_line)(const PLAYERDATA* match_player);
  int32_t (*get_box_counter)(const PLAYERDATA* match_player, int32_t block, int32_t counter);
  int32_t (*get_box_points)(const PLAYERDATA* match_player, int32_t block);
  float (*get_box_seconds)(const PLAYERDATA* match_player, int32_t block);
  // Adds to the period block and the total; points likewise.
  void (*add_box_counter)(const PLAYERDATA* match_player, int32_t period_block, int32_t counter, int32_t amount);
  void (*add_box_points)(const PLAYERDATA* match_player, int32_t period_block, int32_t amount);
  void (*set_box_seconds)(const PLAYERDATA* match_player, float seconds);
  void (*clear_box_line)(const PLAYERDATA* match_player);
  int32_t (*get_team_box_counter)(int32_t side, int32_t block, int32_t counter);
  int32_t (*get_team_box_points)(int32_t side, int32_t block);
  int32_t (*get_team_box_value)(int32_t side, int32_t block, int32_t value);
  void (*add_team_box_counter)(int32_t side, int32_t period_block, int32_t counter, int32_t amount);
  void (*add_team_box_points)(int32_t side, int32_t period_block, int32_t amount);
  void (*add_team_box_value)(int32_t side, int32_t period_block, int32_t value, int32_t amount);
  void (*clear_team_box_line)(int32_t side);
  // Gameplay: the slider side (0, 1) of a side's team record.
  int32_t (*get_slider_side)(int32_t side);
  // Rules.
  int32_t (*get_player_item)(int32_t row, int32_t column, int32_t* value, int32_t* count, int32_t* extra);
  int32_t (*map_none_to_minus_one)(int32_t value);
  float (*get_player_performance_score)(int32_t user_slot);
  int32_t (*grade_from_score)(float score);
  int32_t (*get_team_one_score)();
  int32_t (*get_team_two_score)();
  float (*get_regulation_time_left)();
  int32_t (*get_current_period)();
  float (*get_period_length)();  // seconds
};
// Copies the table; null restores the world without a match.
void GameMode_SetMatchLink(const GAMEMODE_MATCH_LINK* link);
const GAMEMODE_MATCH_LINK& GameMode_GetMatchLink();

// ------------------------------------------------------------ session

PLAYERDATA* GameMode_MatchGetGamePlayer(int32_t side, int32_t slot);
PLAYERDATA* GameMode_MatchGetRosterRow(const PLAYERDATA* match_player);
TEAMDATA* GameMode_MatchGetHomeGameTeam();
TEAMDATA* GameMode_MatchGetAwayGameTeam();
TEAMDATA* GameMode_MatchGetGameTeam(int32_t side);
// The side's player count (byte +125 of its team copy), at most 12.
int32_t GameMode_MatchGetPlayerCount(int32_t side);
PLAYERDATA* GameMode_MatchFindPlayerById(const PLAYERDATA* player);
int32_t GameMode_MatchIsActive();
int32_t GameMode_MatchGetState();
void GameMode_MatchSetState(int32_t state);
int32_t GameMode_MatchIsStarting();
int32_t GameMode_MatchIsSimulating();
int32_t GameMode_MatchGetValueOrDefault();  // 1 without a match
void* GameMode_MatchGetMainProcess();
void GameMode_MatchLeave(void* match_screen);
void GameMode_MatchRestart(int32_t argument);

// ------------------------------------------------------------ box lines

int32_t GameMode_MatchHasBoxLine(const PLAYERDATA* match_player);
int32_t GameMode_MatchGetBoxCounter(const PLAYERDATA* match_player, int32_t block, int32_t counter);
int32_t GameMode_MatchGetBoxPoints(const PLAYERDATA* match_player, int32_t block);
float GameMode_MatchGetBoxSeconds(const PLAYERDATA* match_player, int32_t block);
void GameMode_MatchAddBoxCounter(const PLAYERDATA* match_player, int32_t period_block, int32_t counter, int32_t amount);
void GameMode_MatchAddBoxPoints(const PLAYERDATA* match_player, int32_t period_block, int32_t amount);
void GameMode_MatchSetBoxSeconds(const PLAYERDATA* match_player, float seconds);
void GameMode_MatchClearBoxLine(const PLAYERDATA* match_player);
int32_t GameMode_MatchGetTeamBoxCounter(int32_t side, int32_t block, int32_t counter);
int32_t GameMode_MatchGetTeamBoxPoints(int32_t side, int32_t block);
int32_t GameMode_MatchGetTeamBoxValue(int32_t side, int32_t block, int32_t value);
void GameMode_MatchAddTeamBoxCounter(int32_t side, int32_t period_block, int32_t counter, int32_t amount);
void GameMode_MatchAddTeamBoxPoints(int32_t side, int32_t period_block, int32_t amount);
void GameMode_MatchAddTeamBoxValue(int32_t side, int32_t period_block, int32_t value, int32_t amount);
void GameMode_MatchClearTeamBoxLine(int32_t side);
int32_t GameMode_MatchGetSliderSide(int32_t side);

// ------------------------------------------------------------ rules

// 0 when the entry is absent; the outputs are then left unchanged.
int32_t GameMode_MatchGetPlayerItem(int32_t row, int32_t column, int32_t* value, int32_t* count, int32_t* extra);
// Without the rules: -1 for the no-value marker INT_MAX, else the value.
int32_t GameMode_MatchMapNoneToMinusOne(int32_t value);
float GameMode_MatchGetPlayerPerformanceScore(int32_t user_slot);
// The grade 1..13 of a performance score; without the rules 0 (no grade).
int32_t GameMode_MatchGradeFromScore(float score);
int32_t GameMode_MatchGetTeamOneScore();
int32_t GameMode_MatchGetTeamTwoScore();
float GameMode_MatchGetRegulationTimeLeft();
int32_t GameMode_MatchGetCurrentPeriod();
float GameMode_MatchGetPeriodLength();
