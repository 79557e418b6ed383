// The per-game state of every roster player of both in-match teams: 40
// records filled at game start, home players first, then away players, in
// roster order; the rest stay free (no player). A player's row copy names
// its record in word 12 by a 32-bit window offset, so the 40 records live
// in one main-heap block inside the address window, taken on first use and
// kept for the program's life.
//
// The block from form_level to the float before the rating cache is saved
// and synchronised whole by the replay and network code: its size and
// offsets are fixed.
//
// The reset walks rosters that come from outside: a team walk stops after
// 20 players and the whole reset after 40, so a row claiming more (or a
// walk that never ends) stops at the array. Draws come from the game's
// generator, one per player, in record order. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/stoppage/match_box_line.h"

struct PLAYERDATA;
struct GAME_ACTOR;

constexpr int32_t PLAYER_GAME_STATES = 40;
constexpr int32_t PLAYER_TEAM_STATES = 20;  // a team row holds at most 20 players
constexpr int32_t PLAYER_RATING_COUNT = 68;
constexpr int32_t PLAYER_RATING_REFRESHED = 65;  // entries 65..67 survive the frame refresh
constexpr uint32_t PLAYER_GAME_ON_COURT = 1u << 0;

// The rules code's per-player record: the player's box-score block first,
// the court-time timer last (held while the player sits on the bench,
// released on the court; live once the rules code has set it up). Its
// value is the player's seconds on the court.
struct PLAYER_RULES_RECORD {
  BoxScoreBlock box_score;
  GameTimer court_timer;
};
static_assert(offsetof(PLAYER_RULES_RECORD, box_score) == 0, "the block heads the rules record");

struct PLAYER_GAME_STATE {
  PLAYERDATA* player;  // the in-match row copy; null: a free record
  GAME_ACTOR* actor;   // the actor that plays him, kept when he goes to the bench
  PLAYER_RULES_RECORD rules_record;
  int32_t form_level;  // 0..4, 2 neutral (player_form.h)
  float form_value;        // the running form
  int32_t last_form_event;
  float form_event_value;  // cleared with each form event
  int32_t player_type;  // 0..6; 6 at reset
  uint32_t game_flags;  // PLAYER_GAME_ON_COURT
  int32_t fouls;
  int32_t word_after_fouls;
  int32_t fouled_out;
  float sprint_energy;  // 0..energy
  float energy;         // 0..1, read by the rating modifiers
  float readiness;
  float play_time_left;  // expected seconds on the court
  int32_t rating_rank;   // 0-based in his team by stored rating 15, 0 best
  int32_t minutes_rank;  // 0-based in his team by minutes per game, 0 most
  int32_t availability;  // 0 normal, 1 side flag, 2 out injured
  int32_t projected_starter;
  int32_t injury_type;
  int32_t injury_state;  // 0 none, 3 or 4 entered injured, 1 and 2 in-game
  float injury_check_time;
  float float_before_cache;  // the rating-modifier value, 0.0 at reset
  int32_t rating_cache[PLAYER_RATING_COUNT];  // -1: not computed
  void* model_parts[3];
  float entry_time;  // elapsed game seconds when he last came onto the court
  int32_t tendency_row;  // his row of move weights in his team's scouting block
  // The two modifiers the action level reads (above 0, or the second above
  // 5, raise it); nothing writes them yet.
  float action_modifiers[2];
  // The fatigue step's load (its multiplier of the form cost of playing
  // time; nothing sets it yet) and the minutes word it counts.
  float fatigue_load;
  float minutes_played;
  // Non-zero for a player the coach wants on the court late in close
  // games; cleared at reset, nothing sets it yet.
  int32_t late_game_mark;
  // The rules' status word (2 once reset) and the float set with it.
  int32_t status_word;
  float status_value;
  // The pregame teaser's mark of the player (0 outside its moments); the
  // teaser's hand-over clears it.
  int32_t teaser_mark;
};
constexpr size_t PLAYER_GAME_STATE_SYNC_OFFSET = offsetof(PLAYER_GAME_STATE, form_level);
constexpr size_t PLAYER_GAME_STATE_SYNC_SIZE = 84;
static_assert(offsetof(PLAYER_GAME_STATE, rating_cache) - PLAYER_GAME_STATE_SYNC_OFFSET ==
                  PLAYER_GAME_STATE_SYNC_SIZE,
              "the saved and synchronised block");
static_assert(offsetof(PLAYER_GAME_STATE, player_type) - PLAYER_GAME_STATE_SYNC_OFFSET == 16 &&
                  offsetof(PLAYER_GAME_STATE, sprint_energy) - PLAYER_GAME_STATE_SYNC_OFFSET == 36 &&
                  offsetof(PLAYER_GAME_STATE, rating_rank) - PLAYER_GAME_STATE_SYNC_OFFSET == 52 &&
                  offsetof(PLAYER_GAME_STATE, injury_check_time) - PLAYER_GAME_STATE_SYNC_OFFSET == 76,
              "offsets within the synchronised block");

// What the per-game state asks of the online layer above gameplay. A null
// entry answers as no network game.
struct PLAYER_STATE_SERVICES {
  int32_t (*is_online_game_in_progress)();
};
// The table is copied; null restores the world without online play.
void Player_SetStateServices(const PLAYER_STATE_SERVICES* services);
const PLAYER_STATE_SERVICES& Player_GetStateServices();

// The randomised-idle switch: idle rows start their clip at a random point
// and rate. Off until set; the game start leaves it.
void Player_SetRandomIdle(int32_t on);
int32_t Player_IsRandomIdleOn();

// The 40 records; null only without the address window.
PLAYER_GAME_STATE* Player_GetGameStates();
int32_t Player_GetUsedStateCount();
int32_t Player_GetRefreshIndex();
// Energy-step factor from the period length, set by the reset.
float Player_GetFatigueRateScale();

// Game start, after the teams are bound: every record reset and the
// players of both teams given theirs (ranks, readiness, injuries,
// availability, full rating caches), the on-court actors marked, the
// projected starters chosen and the model parts allocated; both sides'
// coaching profiles back to neutral.
void Player_ResetGameState();
// Per frame: entries 0..64 of one record's cache cleared (recomputed when
// next read, at once in a network game), the next record the next frame.
void Player_StepRatingCacheRefresh();

// The record named by the row's word 12; null when it names none of the 40
// or a record that belongs to another player.
PLAYER_GAME_STATE* Player_GetGameState(const PLAYERDATA* player);
PLAYER_GAME_STATE* Player_GetActorGameState(const GAME_ACTOR* actor);
