// The date writers of the game's texts: a date record or a league date
// written as weekday and month names, day orders, seasons and clock times
// by the user's date-order and clock-format settings, and the ordinal and
// possessive forms they use. Writers take (pipe, address of a pointer to
// the value, the field's format text); the format's first name picks the
// form and an unlisted one writes nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct GAMETEXT_DATE {
  int32_t second, minute, hour;
  int32_t day;    // 1..31
  int32_t month;  // 0..11
  int32_t year;   // four digits
};

// 0..6, Sunday 0; month 0..11.
int32_t GameText_GetWeekday(int32_t year, int32_t month, int32_t day);
// The possessive ending after a name when the format's next name asks for
// it; returns the format after that name, else the format as given.
const char16_t* GameText_WritePossessive(KZSTRINGBUFFER* pipe, const char16_t* name, const char16_t* format);

// Value: const int32_t* const*. The number, its suffix or its word.
void GameText_WriteOrdinal(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: const GAMETEXT_DATE* const*.
void GameText_ExpandDate(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// The same after the first name has been read; rest is what follows it.
void GameText_ExpandDateName(KZSTRINGBUFFER* pipe, const GAMETEXT_DATE& date, uint32_t name, const char16_t* rest);
// Value: a pointer to a LEAGUE_DATE word; a zero date writes nothing.
void GameText_ExpandLeagueDate(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
