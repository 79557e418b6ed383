// Writers of a simulated game's play-log line and of a venue. Main thread
// only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct PLAYERDATA;
struct STADIUMDATA;
struct TEAMDATA;

// A line of a simulated game's play log.
struct SIM_GAME_EVENT {
  int32_t kind;  // 0..21
  const PLAYERDATA* first_player;
  const PLAYERDATA* second_player;
  const TEAMDATA* team;
  float clock;     // game clock, minutes
  int32_t period;  // 0..3 the quarters, 4 and on the overtimes
};

// A team's block of a simulated game's box score: per player and period k
// (0..4) the byte counters at 21k + c of his entry (c 0..21); beside them
// three team values.
constexpr int32_t GAMETEXT_SIM_TEAM_PLAYERS = 15;
constexpr int32_t SIM_PERIODS = 5;
struct GAMETEXT_SIM_PLAYER {
  const PLAYERDATA* player;
  uint8_t counters[21 * SIM_PERIODS + 1];
};
struct GAMETEXT_SIM_TEAM {
  int32_t player_count;  // entries past 15 are not read
  GAMETEXT_SIM_PLAYER players[GAMETEXT_SIM_TEAM_PLAYERS];
  int32_t team_values[3];
};
// What the totals ask of the box-score screen: the player it has selected
// (null none). Null removes it.
void GameText_SetBoxScorePlayerQuery(const PLAYERDATA* (*query)());
// Value: cell of a GAMETEXT_SIM_TEAM: a counter's total over the players and
// periods, the made and attempted totals and their ratios, the selected
// player's made and attempted counts.
void GameText_ExpandSimTeamTotalsToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

// Value: cell of a SIM_GAME_EVENT. The line, after the clock and the team
// when the second name asks for the prefix.
void GameText_ExpandGameEventToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// 1 and the row's first and last seasons for the classic venues, else 0.
int32_t GameText_FindClassicVenueSeasons(const STADIUMDATA* row, int32_t* first, int32_t* last);
// Value: cell of a STADIUMDATA row: its names, kind, classes, description
// and number.
void GameText_ExpandVenueToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
