// The per-game state of every roster player of both in-match teams: 40
// records in the engine's address window (a player row's word 12 names its
// record by a 32-bit window offset). The fields the actor core and the
// ratings read are kept here; the energy, substitution, injury and model
// steps that fill the rest come later and leave their fields at the reset
// values. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct GAME_ACTOR;

constexpr int32_t PLAYER_GAME_STATES = 40;
constexpr int32_t PLAYER_RATING_COUNT = 68;
constexpr uint32_t PLAYER_GAME_ON_COURT = 1u << 0;
constexpr uint32_t PLAYER_GAME_HOME_USER = 2;  // flag values of the user-side marks
constexpr uint32_t PLAYER_GAME_AWAY_USER = 4;

// The rules code's per-player record; its last member is the court-time
// timer (held on the bench).
struct PLAYER_RULES_RECORD {
  int32_t words[16];
  uint32_t court_timer_flags;  // bit 0: initialised
  int32_t court_timer_held;
};

struct PLAYER_GAME_STATE {
  PLAYERDATA* player;  // null: a free record
  GAME_ACTOR* actor;   // the actor that plays him, kept when he goes to the bench
  PLAYER_RULES_RECORD rules_record;
  int32_t streak_level;  // 0..4, 2 neutral
  int32_t words_after_streak[3];
  int32_t player_type;  // 6 at reset
  uint32_t game_flags;  // PLAYER_GAME_ON_COURT; user-side marks 2 and 4
  int32_t fouls;
  int32_t word_after_fouls;
  int32_t fouled_out;
  float sprint_energy;
  float energy;
  float readiness;
  float play_time_left;
  int32_t rating_rank;
  int32_t minutes_rank;
  int32_t availability;
  int32_t projected_starter;
  int32_t injury_type;
  int32_t injury_state;
  float injury_check_time;
  float float_before_cache;
  int32_t rating_cache[PLAYER_RATING_COUNT];  // -1: not computed
  void* model_parts[3];
};

PLAYER_GAME_STATE* Player_GetGameStates();  // the 40 records; null without the window
int32_t Player_GetUsedStateCount();
// Clears the records to their reset values, then gives the home players and
// then the away players (roster order, gameplay/players/match_teams.h) a
// record each and its reference in their row's word 12, and marks every
// on-court actor's player.
void Player_ResetGameState();
// The record named by the row's word 12; null when it names none of the 40.
PLAYER_GAME_STATE* Player_GetGameState(const PLAYERDATA* player);
PLAYER_GAME_STATE* Player_GetActorGameState(const GAME_ACTOR* actor);
