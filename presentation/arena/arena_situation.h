// A game that starts from a set situation (play type 7): the score, who
// has the ball and where play restarts, the period, both clocks and three
// counters a side, read from the settings and put into the match in place
// of the opening tip. Deterministic; main thread.
#pragma once
#include <cstdint>

struct ARENA_SITUATION {
  int32_t home_score, away_score;
  int32_t possession;  // 0 home ball, 1 away ball, 2 jump ball
  int32_t spot;        // 0..3, where play restarts
  int32_t home_counter1, home_counter2, away_counter1, away_counter2;
  int32_t home_counter3, away_counter3;
  int32_t period;
  float game_clock, shot_clock;  // seconds
};

// What the start asks of the script runtime; null answers as a world
// without it (no script-side game values to reset).
struct ARENA_SITUATION_SERVICES {
  void (*Script_ResetGameValues)() = nullptr;
};
void Arena_SetSituationServices(const ARENA_SITUATION_SERVICES* services);  // copied; null: none
const ARENA_SITUATION_SERVICES& Arena_GetSituationServices();

// The thirteen settings in record order. A possession outside 0..2 reads
// as a jump ball and a spot outside 0..3 as spot 0.
ARENA_SITUATION Arena_ReadSituation();
// Reads the settings and applies them; then the script-side game values
// are reset and the offence goes to the camera's focus hint.
void Arena_StartFromSituation();
void Arena_ApplySituation(const ARENA_SITUATION& situation);
// The inbound of the side on offence at the spot (game state 8).
void Arena_PlaceInbound(const ARENA_SITUATION& situation);
// The jump ball at the spot between the two sides' court slot 5 players.
void Arena_PlaceJumpBall(const ARENA_SITUATION& situation);
// The spot the last placement handed on (x, y, z, 1).
void Arena_GetSituationSpot(float out[4]);
