// The league side of the season engine's game simulator: the two team
// blocks it plays with (from the roster, or from the running match when a
// match in progress is simulated to its end) and the recording of a
// simulated game: into the schedule's box-score store, the players' and
// teams' season records, the schedule entry with its results, streaks and
// news, or back into the running match's box lines.
//
// SIM_STATE belongs to the simulator; its layout is declared here because
// this code fills and reads it. What the simulator, the running match and
// the other subsystems above the league do comes through
// GAMEMODE_SIM_SERVICES; a null entry answers as a world without it: no
// game can be simulated (0), no running match, and the post-game steps of
// the engine, the arena, the career and the online franchise do nothing.
//
// Draws come from the game's generator: one per adjusted rating of a
// player line, in the line's order (inputs 20..23, then 25..28), and the
// chance, then the whole number, of a minutes target. Roster stores go
// through the record guard with the record's modified mark; a refused store
// is skipped and the rest goes on. Main thread only.
#pragma once
#include <cstdint>

#include "league/records/player_data.h"

struct TEAMDATA;
struct SCHEDULE_GAME;

constexpr int32_t SIM_TEAM_PLAYERS = 20;
constexpr int32_t SIM_PERIOD_RECORDS = 5;  // four quarters, then every overtime together
constexpr int32_t SIM_LINE_INPUTS = 36;
constexpr int32_t SIM_STARTERS = 5;

// One period of a player line.
struct SIM_PERIOD_STATS {
  uint16_t free_throws_made;
  uint16_t free_throws_attempted;
  uint16_t twos_made;
  uint16_t twos_attempted;
  uint16_t threes_made;
  uint16_t threes_attempted;
  uint16_t offensive_rebounds;
  uint16_t defensive_rebounds;
  uint16_t steals;
  uint16_t blocks;
  uint16_t fouls;
  uint16_t assists;
  uint16_t turnovers;
  uint16_t more[3];
};

struct SIM_PLAYER_LINE {
  PLAYERDATA* player;   // the roster row; null for an unused line
  PLAYERDATA copy;      // with the franchise team modifiers applied
  uint8_t inputs[SIM_LINE_INPUTS];  // inputs 1..36
  float position_fractions[5];
  float rating_floats[5];  // inputs 20..24 as floats
  float minutes_target;
  float condition;
  int32_t injury_type;
  uint16_t injury_days;
  SIM_PERIOD_STATS periods[SIM_PERIOD_RECORDS];
  float minutes;
  float minutes2;
  int32_t started;
  int32_t plus_minus;
  int32_t fouled_out;
  int32_t extra;  // the running match's per-game extra value
};

struct SIM_TEAM_BLOCK {
  TEAMDATA* team;
  int32_t flags[2];
  int32_t player_count;
  SIM_PLAYER_LINE lines[SIM_TEAM_PLAYERS];
  int32_t order[SIM_TEAM_PLAYERS];  // line indices, the starting list first
  int32_t available_count;
  int32_t healthy_count;
  float minutes_target;  // the team's minutes per game
  int32_t current_period;
  float minutes_left;
  int32_t team_fouls;
  float pace;
  int32_t lineup_values[4];
};

struct SIM_STATE {
  SCHEDULE_GAME* game;
  SIM_TEAM_BLOCK teams[2];  // home, away
  int32_t periods;          // 4
  int32_t period_index;
  int32_t overtime_count;
  float minutes_left;
  float quarter_minutes;
  int32_t live;  // continues a match in progress
  int32_t second_flag;
  int32_t counters[4];
  int32_t possession;  // 1 when the away team has the ball
  int32_t running;
  int32_t special_state;
  float current_minutes;
};

// ------------------------------------------------------------ services

struct GAMEMODE_SIM_SERVICES {
  // The simulator: plays a scheduled game (1) or cannot (0); sets up the
  // possessions of a prepared state; the constant of a position for the
  // minutes target; a team's pace rating; a team's rotation refresh.
  int32_t (*simulate_game)(SCHEDULE_GAME* game);
  void (*set_up_possessions)(SIM_STATE* sim);
  float (*get_position_minutes)(int32_t position);
  int32_t (*get_team_pace_rating)(const TEAMDATA* team);
  void (*refresh_rotation)(TEAMDATA* team);
  // Franchise engine.
  void (*add_player_fatigue)(PLAYERDATA* player, float share);
  void (*count_team_game)(TEAMDATA* team, int32_t flag);
  void (*streak_news)(TEAMDATA* team);
  void (*special_game_step)(TEAMDATA* winner, TEAMDATA* loser);
  void (*franchise_post_game)(TEAMDATA* home, TEAMDATA* away);
  void (*refresh_franchise_screens)();
  int32_t (*is_suspended)();
  // Arena: the per-team step of a finished league game.
  void (*arena_team_step)(TEAMDATA* winner, TEAMDATA* loser);
  // The league's post-game counter step.
  void (*count_post_game)();
  // Career: event 22 of a special game with the career's special flag.
  int32_t (*is_career_special)();
  void (*career_event)(int32_t code);
  // Online franchise: a user team's injury report, a team's online step.
  void (*report_online_injury)(PLAYERDATA* player, TEAMDATA* team);
  void (*online_team_step)(TEAMDATA* team);
  // Shell: the running match (null when none), the main process.
  void* (*get_active_match)();
  void* (*get_main_process)();
  // The running match beyond its records and box lines (match_link.h): the
  // side on offence (0 home), whether a record is on the court, a player's
  // energy, a new random pace and the period state of a side's team, the
  // rules' team scores and period, the clocks (set, both held, the
  // possession timer cleared), one match step and the restart flag.
  int32_t (*get_offence_side)();
  int32_t (*is_on_court)(const PLAYERDATA* match_player);
  void (*set_player_energy)(PLAYERDATA* match_player, float energy);
  void (*set_team_state)(int32_t side, int32_t period, float minutes_left, int32_t team_fouls);
  void (*recompute_scores)();
  void (*set_current_period)(int32_t period);
  void (*set_clocks)(float game_seconds, float shot_seconds);
  void (*step_match)();
  void (*clear_restart_flag)();
};
// Copies the table; null restores the empty world.
void GameMode_SetSimServices(const GAMEMODE_SIM_SERVICES* services);
const GAMEMODE_SIM_SERVICES& GameMode_GetSimServices();

// The simulator's verdict on a scheduled game: 0 when it cannot be
// simulated (no simulator, or no game).
int32_t GameMode_SimulateScheduledGame(SCHEDULE_GAME* game);

// ------------------------------------------------------------ line values

// The line's totals over its period records, by statistics id: 55 points,
// 3/4 field goals, 7/8 three-pointers, 1/2 free throws, 13/14 offensive and
// defensive rebounds, 108 rebounds, 15 steals, 16 blocks, 17 fouls, 18
// assists, 19 turnovers, 72 minutes. Others and a null line read 0.
float GameMode_GetSimLineStat(const SIM_PLAYER_LINE* line, int32_t stat_id);
// The same summed over a block's lines.
float GameMode_GetSimTeamStat(const SIM_TEAM_BLOCK* block, int32_t stat_id);

// ------------------------------------------------------------ team blocks

// round(clamp((height − 106.68) × 0.008202099, 0, 1) × 99).
int32_t GameMode_HeightToRating(float height_cm);
// Fills the block from its team: the available players first, then the
// unavailable ones; nothing for a null block or team.
void GameMode_BuildSimTeam(SIM_STATE* sim, SIM_TEAM_BLOCK* block);
// Appends one line (nothing when the block is full).
void GameMode_AddSimPlayer(SIM_STATE* sim, SIM_TEAM_BLOCK* block, PLAYERDATA* player, int32_t home);
// The block of the user's team.
SIM_TEAM_BLOCK* GameMode_GetSimUserTeamBlock(SIM_STATE* sim);
// A playing-time target in minutes; 0 for a scale not above 0.
float GameMode_GetSimPlayerMinutesTarget(SIM_STATE* sim, int32_t position, float a, float b, int32_t forced,
                                         float scale);

// ------------------------------------------------------------ a match in progress

// Prepares the state to continue the running match: 1, or 0 without a game.
int32_t GameMode_SetUpLiveSimulation(SCHEDULE_GAME* game, SIM_STATE* sim);
// The running match's box lines, period by period up to the current one,
// into the lines of its players (found by unique id); the players on the
// court lead the starting list.
void GameMode_CopyLiveBoxLinesToSim(SIM_STATE* sim);
// The simulated result back into the running match's box lines and records.
void GameMode_ApplySimToLiveMatch(SIM_STATE* sim);
// Applies the result and ends the running match with it.
void GameMode_FinishLiveSimulation(SIM_STATE* sim);

// ------------------------------------------------------------ scheduled games

// Status final, both sides' line counts and every line's values; the
// period scores of the lines go into the entry.
void GameMode_StoreSimBoxScore(SIM_STATE* sim);
// Records one side; process is handed to the injury dialog.
void GameMode_RecordSimTeam(SIM_STATE* sim, SIM_TEAM_BLOCK* block, void* process);
// The entry's result, the teams' records and the follow-ups. An entry that
// carries no period scores takes each side's points as its fourth period.
void GameMode_FinishSimulatedGame(SCHEDULE_GAME* game, int32_t home_points, int32_t away_points, int32_t overtime);
