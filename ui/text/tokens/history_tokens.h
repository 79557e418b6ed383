// Row expanders of the history and record lists: season averages, record
// holders and numbered lists, and the month-name writer. Each takes (pipe,
// cell of the row, the token text); a null row or token writes nothing.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"

class KZSTRINGBUFFER;
struct PLAYERDATA;
struct TEAMDATA;

// A season average line: the player's names and five totals over G games,
// packed as the season lines keep them.
struct SEASON_AVERAGE_ROW {
  KZPTR32<char16_t> first_name;  // +0
  KZPTR32<char16_t> surname;     // +4
  uint16_t total_d;              // +8
  uint16_t total_a;              // +10
  uint32_t word12;               // bits 0-14 total B, 15-27 total C
  uint32_t word16;               // bits 5-17 total E, 18-29 games G
  uint32_t word20;
  uint32_t word24;  // bits 11-13 position
};
static_assert(offsetof(SEASON_AVERAGE_ROW, word24) == 24, "season average row");

// A record's two sides (each two texts and a team id) and its player.
struct RECORD_HOLDER_ROW {
  KZPTR32<char16_t> first_side[2];   // +0, +4
  KZPTR32<char16_t> second_side[2];  // +8, +12
  KZPTR32<char16_t> player[2];       // +16, +20
  int8_t second_team_id;             // +24
  int8_t first_team_id;              // +25
  int16_t player_id;                 // +26: -1 none, 0 nothing
};
static_assert(sizeof(RECORD_HOLDER_ROW) == 28, "record holder row");

constexpr int32_t NUMBERED_LIST_VALUES = 30;
struct NUMBERED_LIST_ROW {
  int32_t custom;  // non-zero: the custom name
  int32_t count;
  int32_t values[NUMBERED_LIST_VALUES];  // +8
  int32_t name_index;                    // +128: 0..18
  int32_t reserved;
  uint32_t custom_name;  // +136
};
static_assert(offsetof(NUMBERED_LIST_ROW, name_index) == 128 && offsetof(NUMBERED_LIST_ROW, custom_name) == 136,
              "numbered list row");

// Averages of the five totals (0 over no games), the games, the position,
// the name in three forms.
void GameText_ExpandSeasonAverageToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// A side's holder (its texts, else its team, else none) and the player.
void GameText_ExpandRecordHolderToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// The list's name and its values numbered from 1, ending at the first 0.
void GameText_ExpandNumberedListToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Month 0..11 as a date text whose other fields are 0.
void GameText_WriteMonthName(int32_t month, KZSTRINGBUFFER* pipe);

// What the living-season rows ask of the front end above this area: the
// screens' selected player and team (null none) and the depth-chart entry
// expander. A null entry, the default, answers none and writes nothing.
struct GAMETEXT_LIVING_SEASON_SERVICES {
  const PLAYERDATA* (*LivingSeason_GetSelectedPlayer)() = nullptr;
  const TEAMDATA* (*LivingSeason_GetSelectedTeam)() = nullptr;
  void (*GameMode_ExpandDepthEntryToken)(KZSTRINGBUFFER* pipe, const void* cell, const char16_t* format) = nullptr;
};
void GameText_SetLivingSeasonServices(const GAMETEXT_LIVING_SEASON_SERVICES* services);  // null removes them
const GAMETEXT_LIVING_SEASON_SERVICES* GameText_GetLivingSeasonServices();

// A row of the selected player's season history: kind 19..24, years back.
struct PLAYER_HISTORY_ROW {
  int32_t kind;
  int32_t years_back;
};
// A living-season row: its kind and a depth-chart entry whose first word is
// 0 for a heading row.
struct LIVING_SEASON_ROW {
  int32_t kind;
  uint32_t entry[1];
};

// The selected player's teams of the season and the season's two-digit years.
void GameText_ExpandPlayerHistoryToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: cell of an i32 record kind. The record's value, holder and date,
// or the no-record text.
void GameText_ExpandLeagueRecordToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// The selected player's season line (row kind 1), the column headings and
// the schedule grid's team marks; the rest goes to the depth-chart entry.
void GameText_ExpandLivingSeasonRowToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// The selected team's mark or the plain mark.
void GameText_WriteTeamMark(KZSTRINGBUFFER* pipe, const TEAMDATA* team);
// Nothing for row kinds 0, 6 and 14; else the depth-chart entry expander.
void GameText_ExpandDepthEntryForRow(int32_t row_kind, KZSTRINGBUFFER* pipe, const void* cell, const char16_t* format);
