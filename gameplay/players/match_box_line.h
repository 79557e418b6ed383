// The box lines of the running match: one per in-match player record that
// has per-game state, and one per side's team. Every counter is kept per
// block (0..3 the periods 1..4, 4 all overtime, 5 the game total); an add
// goes into its period's block and the total. Counters are named by their
// box counter numbers and wrap at 16 bits; the plus-minus (288) reads
// signed. A team line also keeps the team values that belong to no player
// (turnovers, the two kinds of team rebounds, team fouls).
//
// Lines come from a fixed pool of one line per match record, handed out
// by Player_AttachMatchBoxLine and all taken back at game start
// (Player_ResetMatchBoxLines). A record without one has no per-game state:
// Player_GetMatchBoxLine answers null. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t MATCH_BOX_PERIODS = 5;
constexpr int32_t MATCH_BOX_TOTAL = 5;
constexpr int32_t MATCH_BOX_BLOCKS = 6;
constexpr int32_t MATCH_BOX_COUNTERS = 289;
constexpr int32_t MATCH_BOX_PLUS_MINUS = 288;
constexpr int32_t MATCH_BOX_TEAM_VALUES = 4;  // turnovers, rebounds A, rebounds B, fouls
constexpr int32_t MATCH_BOX_POOL = 28;        // 12 + 12 players and 4 staff records

struct MATCH_BOX_BLOCK {
  int32_t points;
  float seconds;
  int32_t team_values[MATCH_BOX_TEAM_VALUES];
  uint16_t counters[MATCH_BOX_COUNTERS + 1];  // one spare keeps the block's size even
};
struct MATCH_BOX_LINE {
  MATCH_BOX_BLOCK blocks[MATCH_BOX_BLOCKS];
};

// Null for a null record or one without per-game state.
MATCH_BOX_LINE* Player_GetMatchBoxLine(const void* match_player);
// The record's line (a cleared one the first time); null for a null record
// or when the pool is used up.
MATCH_BOX_LINE* Player_AttachMatchBoxLine(const void* match_player);
// Takes every line back and clears both team lines.
void Player_ResetMatchBoxLines();
// Side 0 home, 1 away; null otherwise.
MATCH_BOX_LINE* Player_GetTeamBoxLine(int32_t side);

// Reads answer 0 for a null line, a block outside 0..5 or an unknown counter.
int32_t Player_GetBoxCounter(const MATCH_BOX_LINE* line, int32_t block, int32_t counter);
int32_t Player_GetBoxPoints(const MATCH_BOX_LINE* line, int32_t block);
float Player_GetBoxSeconds(const MATCH_BOX_LINE* line, int32_t block);
int32_t Player_GetBoxTeamValue(const MATCH_BOX_LINE* line, int32_t block, int32_t value);
// Adds into a period block 0..4 and the total; other blocks add nothing.
void Player_AddBoxCounter(MATCH_BOX_LINE* line, int32_t period, int32_t counter, int32_t amount);
void Player_AddBoxPoints(MATCH_BOX_LINE* line, int32_t period, int32_t amount);
void Player_AddBoxTeamValue(MATCH_BOX_LINE* line, int32_t period, int32_t value, int32_t amount);
void Player_AddBoxSeconds(MATCH_BOX_LINE* line, int32_t period, float seconds);
// The game total of seconds played (period blocks unchanged).
void Player_SetBoxSeconds(MATCH_BOX_LINE* line, float seconds);
void Player_ClearBoxLine(MATCH_BOX_LINE* line);
