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

// Value: cell of a SIM_GAME_EVENT. The line, after the clock and the team
// when the second name asks for the prefix.
void GameText_ExpandGameEventToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// 1 and the row's first and last seasons for the classic venues, else 0.
int32_t GameText_FindClassicVenueSeasons(const STADIUMDATA* row, int32_t* first, int32_t* last);
// Value: cell of a STADIUMDATA row: its names, kind, classes, description
// and number.
void GameText_ExpandVenueToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
