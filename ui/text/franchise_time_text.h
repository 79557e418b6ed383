// Countdowns and local times of the online franchise's texts: a time pair
// split into days, hours, minutes and seconds by the calendar, written as
// a countdown, one unit or a local date with its zone; the local zone from
// the platform's offset and daylight flag. Times are KZDATETIME
// milliseconds on the online service's clock. No state; main thread only.
#pragma once
#include <cstdint>

class KZSTRINGBUFFER;

// The value of the countdown writer: the target time first.
struct GAMETEXT_TIME_PAIR {
  int64_t target;
  int64_t reference;
};
// A zone: whole hours of its offset, then the minutes left over.
struct GAMETEXT_ZONE {
  int16_t hours;
  uint16_t minutes;
};

// What the countdowns ask of the online service above this area: the
// present on its clock, the time the online franchise counts its league
// days from and a league day's length in seconds (null, the default: 0).
struct GAMETEXT_ONLINE_TIME_SERVICES {
  int64_t (*Online_GetServerTime)();
  int64_t (*Online_GetFranchiseBaseTime)() = nullptr;
  int64_t (*GameMode_GetDayLengthSeconds)() = nullptr;
};
void GameText_SetOnlineTimeServices(const GAMETEXT_ONLINE_TIME_SERVICES* services);
const GAMETEXT_ONLINE_TIME_SERVICES* GameText_GetOnlineTimeServices();

// Hours truncated toward zero; the minutes left over as a positive number.
void Util_SplitZoneOffset(GAMETEXT_ZONE* zone, int64_t offset);
// Splits b - a: whole years from a's calendar year on, whole months from
// January (February by the year reached), then days, hours, minutes and
// seconds (milliseconds dropped). A difference of 0 or less gives zeros.
// Every out may be null; flag is 0 in every caller (no other form exists).
void GameText_SplitTimeDifference(int32_t flag, int32_t* years, int64_t a, int64_t b, int32_t* months,
                                  int32_t* days, int32_t* hours, int32_t* minutes, int32_t* seconds,
                                  int32_t* milliseconds);
// The time plus the platform's zone offset.
int64_t GameText_ToLocalTime(int64_t time);
// The platform's standard zone: its offset less an hour while daylight
// saving is on.
GAMETEXT_ZONE GameText_GetLocalZone();

// Value: cell of a GAMETEXT_ZONE. The zone's name for the named zones,
// else its offset, when the form is the short one.
void GameText_WriteTimeZone(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: cell of a GAMETEXT_TIME_PAIR. The next name picks the form: the
// countdown in two forms, the countdown or the date by how far the target
// is, the target as a local date, one unit's value or its label.
void GameText_WriteTimeRemaining(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
