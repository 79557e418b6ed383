// The game's shared text argument writers: numbers, the measures that follow
// the user's unit settings (height, weight), money, clock times, durations
// in days, person names and the plain-text writer. Every writer takes
// (pipe, value address, the field's format text or null); the format's first
// name picks a form, and an unlisted form writes nothing. The pass-throughs
// take the address of the value itself; the others the address of a pointer
// to their value or record, like the token expanders, so each serves as a
// token expander too. Ordinals, possessives and dates: date_text.h. Main
// thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "league/roster/league_date.h"

// Pass-throughs: the formatter's integer (int32_t), real (float) and
// date-time (KZDATETIME) writers.
void GameText_WriteInteger(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void GameText_WriteReal(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void GameText_WriteDateTime(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Consumes one name of the format and writes nothing.
void GameText_SkipToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

// Value: const float* const* (centimetres).
void GameText_WriteHeight(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: const int32_t* const* (pounds).
void GameText_WriteWeight(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: const int32_t* const*. Billions, millions and thousands have forms
// of their own; smaller amounts, losses too, are written as they are.
void GameText_WriteMoney(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: const float* const* (seconds): minutes and seconds, or seconds and
// tenths, rounded up unless the second name turns it off.
void GameText_WriteClockTime(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: const int32_t* const* (minutes): days, weeks or months away.
void GameText_WriteDaysAway(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: const float* const*: the real (the rest of the format its own) or
// as seconds.
void GameText_WriteRealOrSeconds(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: const int32_t* const*: the money form, only for an empty first name.
void GameText_WriteMoneyField(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Seconds from one up, else milliseconds.
void GameText_WriteSeconds(KZSTRINGBUFFER* pipe, float seconds);

// A person's name as the callers gather it from a player or staff record.
// A part is the localized text of its hash when that is not empty, else
// its text (null reads as empty).
struct GAMETEXT_NAME_PARTS {
  const char16_t* first;
  uint32_t first_hash;
  const char16_t* last;
  uint32_t last_hash;
  const char16_t* nickname;
  uint32_t nickname_hash;
  uint32_t family_name_first;
  uint32_t first_name_style;  // 0..3: initial, whole, two letters, three letters
};
// Value: const GAMETEXT_NAME_PARTS* const*.
void GameText_WriteNameParts(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// 1 for initials: at least two characters, ASCII letters at even places and
// "." or space at odd ones.
int32_t GameText_IsInitials(const char16_t* text);

// Writes a zero-terminated text as it is (null writes nothing).
void GameText_WriteText(KZSTRINGBUFFER* pipe, const char16_t* text);

// A league date from a packed date word (year bits 0-15, 1-based month
// 16-23, day 24-31) and time word (hour 0-7, minute 8-15, second 16-23).
LEAGUE_DATE GameText_LeagueDateFromPacked(uint32_t date_word, uint32_t time_word);

// Number argument writers the stat texts' services name, honouring the
// field's format: value points at an int32_t, a float, an int32_t.
void GameText_FormatIntArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void GameText_FormatFloatArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void GameText_FormatNumberArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void Text_WriteFloatArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
