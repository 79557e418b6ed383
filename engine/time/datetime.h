// Calendar time: KZDATETIME is a signed 64-bit count of milliseconds since
// the Julian-date epoch, noon of 24 November 4714 BC on the proleptic
// Gregorian calendar, so the value divided by 86,400,000 is the astronomical
// Julian date. No time zone is implied; the system clock keeps UTC.
//
// Calendar fields count from zero where a table would index them: month
// index 0..11 (0 January), day index 0 for the first of the month, weekday
// 0..6 with Monday 0. Years are astronomical (1 BC is year 0). Month and day
// indices beyond their range carry into the following months and years.
//
// All divisions here are floor divisions, so dates before the epoch and
// negative values split the same way as later ones. Values whose day number
// or millisecond count does not fit 64 bits wrap instead of trapping.
#pragma once
#include <cstdint>

using KZDATETIME = int64_t;

constexpr int64_t KZDATETIME_MS_PER_DAY = 86400000;

// Julian day number of a calendar date (day 0 is a Monday).
int64_t Util_DayNumberFromDate(int32_t month_index, int64_t year, int32_t day_index);
// Calendar date of a Julian day number; outs may be null.
void Util_DateFromDayNumber(int64_t day_number, int64_t* year, int32_t* month_index,
                            int32_t* day_index);

// The value of a calendar date and time of day, plus offset minutes (for a
// local time or a zone shift).
void Util_DateToMilliseconds(KZDATETIME* out, int32_t year, int32_t month_index,
                             int32_t day_index, int32_t hour, int32_t minute, int32_t second,
                             int32_t millisecond, int32_t offset_minutes);
// Splits a value into calendar fields; every out may be null.
void Util_MillisecondsToDate(KZDATETIME value, int32_t* year, int32_t* month_index,
                             int32_t* day_index, int32_t* hour, int32_t* minute,
                             int32_t* second, int32_t* millisecond, int32_t* weekday);
// 0..6, Monday first.
int32_t Util_WeekdayOfTime(KZDATETIME value);

// The value from its two 32-bit halves.
void Util_SetTime(KZDATETIME* value, uint32_t low_word, uint32_t high_word);
void Util_TimeFromSeconds(KZDATETIME* value, int64_t seconds);
// Whole seconds, truncated toward zero.
int64_t Util_TimeToSeconds(KZDATETIME value);
// Adds seconds × 1000 computed in double precision, truncated toward zero.
void Util_AddSeconds(KZDATETIME* value, float seconds);
