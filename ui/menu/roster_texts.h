// Display texts of roster records as text values: team names, a player's
// number and full names, the name parts of a text, the player name
// displays and the calendar texts. They live with the text values because the
// records' own layer sits below the user interface.
#pragma once
#include <cstdint>

#include "ui/menu/text_value.h"

struct TEAMDATA;
struct PLAYERDATA;

// The localized text id +96 (resp. +100) with bit 0 set when it is
// non-zero, else the stored text +80 (resp. +84) to its terminator; a team
// without that text gives the empty value.
TEXT_VALUE RosterRecord_GetTeamNameText(const TEAMDATA* team);
TEXT_VALUE RosterRecord_GetTeamSecondNameText(const TEAMDATA* team);
// Replaces the value with the number held in +52 bits 17-23.
void RosterRecord_MakeNumberText(TEXT_VALUE* value, const PLAYERDATA* player);
// "{0} {1}" of the names at +0 and +4, formatted into one process-wide
// buffer of 64 characters that the value refers to; the next call
// overwrites it.
TEXT_VALUE RosterRecord_FormatFullName(const void* record);

// ------------------------------------------------- name parts
// Each takes a text (null gives the empty value), the caller's buffer and
// its capacity in characters, and never writes past the capacity (a
// capacity below 1 writes nothing and gives the empty value where the
// buffer would be the result). The result refers to the text or to the
// buffer, which must outlive it.

// The characters between the first and the second blank (or the end) when
// that word ended within limit characters; else the whole text.
void RosterData_GetSecondWordText(TEXT_VALUE* out, const char16_t* text, char16_t* buffer, int32_t capacity,
                                  int32_t limit);
// The characters before a blank found within the first limit characters;
// without one, the buffer as it was.
void RosterData_GetFirstWordText(TEXT_VALUE* out, const char16_t* text, char16_t* buffer, int32_t capacity,
                                 int32_t limit);
// The first min(length, 4, limit) characters.
void RosterData_GetFirstCharsText(TEXT_VALUE* out, const char16_t* text, char16_t* buffer, int32_t capacity,
                                  int32_t limit);
// A text longer than 4 characters: its first and its last four; else the
// buffer is set empty and the result is the empty value.
void RosterData_GetFirstAndLastFourText(TEXT_VALUE* out, const char16_t* text, char16_t* buffer, int32_t capacity);
// The characters before the first blank within limit, directly followed by
// the character after it; empty without such a blank.
void RosterData_GetFirstWordAndInitialText(TEXT_VALUE* out, const char16_t* text, char16_t* buffer,
                                           int32_t capacity, int32_t limit);

// ------------------------------------------------- player names
// A text written in initials: at least 2 characters, letters at the even
// positions and a full stop or a blank at the odd ones (J.R., A B).
int32_t RosterData_IsWrittenInInitials(const char16_t* text);
// The given name's localised id (+8) when it has one, else the text +0.
void RosterData_GetGivenNameHandle(TEXT_VALUE* out, const PLAYERDATA* player);
void RosterData_GetFamilyNameHandle(TEXT_VALUE* out, const void* record);
// A null player gives the empty value. The name-order flag (+156 bit 7)
// swaps the given and family names; name style 1 (+232 bits 30-31) never
// shortens the family name.
void RosterData_GetDisplayGivenName(TEXT_VALUE* out, const PLAYERDATA* player);
void RosterData_GetDisplayGivenInitial(TEXT_VALUE* out, const PLAYERDATA* player);
void RosterData_GetDisplayFamilyInitial(TEXT_VALUE* out, const PLAYERDATA* player);
// Localised formats of two text parameters.
constexpr uint32_t ROSTERTEXT_FORMAT_PAIR = 0x0cb6e665u;
constexpr uint32_t ROSTERTEXT_FORMAT_INITIAL_FIRST = 0xdab6ccb3u;
constexpr uint32_t ROSTERTEXT_FORMAT_INITIALS = 0x16447d7bu;
constexpr uint32_t ROSTERTEXT_FORMAT_DATE = 0xd6f823d7u;
void RosterData_GetFullNameText(TEXT_VALUE* out, const PLAYERDATA* player);
void RosterData_GetInitialsText(TEXT_VALUE* out, const PLAYERDATA* player, int32_t force);
void RosterData_GetInitialAndFamilyText(TEXT_VALUE* out, const PLAYERDATA* player);
void RosterData_GetShortNameText(TEXT_VALUE* out, const PLAYERDATA* player);

// ------------------------------------------------- calendar
// The localised name of month 0..11 and weekday 0..6 (0 Sunday); the empty
// value outside.
void RosterData_GetMonthNameText(TEXT_VALUE* out, int32_t month);
void RosterData_GetWeekdayNameText(TEXT_VALUE* out, int32_t weekday);
// Date 0: the empty value; else the date format with (month 1..12, day),
// or (day, month) when the region setting is non-zero.
void RosterData_GetDateText(TEXT_VALUE* out, uint32_t date);
