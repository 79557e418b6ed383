// League dates: one 32-bit LEAGUE_DATE packs year - 2000 (bits 25-31),
// month 0..11 (21-24), day 1..31 (16-20), minute of the day hour x 60 +
// minute (5-15) and a 5-bit tag (0-4), so dates compare as unsigned
// integers and 0 means no date. The calendar is Gregorian over 2000..2127.
// Year arguments take the offset (0..127) or the full year. Constructors
// and validated steps give 0 for what is not a date; getters return the
// bits as they are. The difference in days keeps a one-entry memo and never
// steps a week past either end of the range. Main thread only.
#pragma once
#include <cstdint>

using LEAGUE_DATE = uint32_t;

int32_t RosterData_IsLeapYear(int32_t year);
int32_t RosterData_GetDaysInMonth(int32_t year, int32_t month);
LEAGUE_DATE RosterData_MakeDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute);
LEAGUE_DATE RosterData_DateFromTime(int64_t milliseconds);
int32_t RosterData_IsValidDate(LEAGUE_DATE date);
int32_t RosterData_IsDateSet(LEAGUE_DATE date);

int32_t RosterData_GetDateYearOffset(LEAGUE_DATE date);
int32_t RosterData_GetDateYear(LEAGUE_DATE date);
int32_t RosterData_GetDateMonth(LEAGUE_DATE date);
int32_t RosterData_GetDateDay(LEAGUE_DATE date);
int32_t RosterData_GetDateHour(LEAGUE_DATE date);
int32_t RosterData_GetDateMinute(LEAGUE_DATE date);
int32_t RosterData_GetDateTag(LEAGUE_DATE date);

void RosterData_SetDateYear(LEAGUE_DATE* date, int32_t year);
void RosterData_SetDateMonth(LEAGUE_DATE* date, int32_t month);
void RosterData_SetDateDay(LEAGUE_DATE* date, int32_t day);
void RosterData_SetDateTime(LEAGUE_DATE* date, int32_t hour, int32_t minute);
// Returns the bits that changed.
uint32_t RosterData_SetDateTag(LEAGUE_DATE* date, int32_t tag);
LEAGUE_DATE RosterData_ClearDateTag(LEAGUE_DATE date);
LEAGUE_DATE RosterData_GetDatePart(LEAGUE_DATE date);
LEAGUE_DATE RosterData_SetTimeEndOfDay(LEAGUE_DATE date);
LEAGUE_DATE RosterData_GetDayUpperBound(LEAGUE_DATE date);

LEAGUE_DATE RosterData_NextDay(LEAGUE_DATE date);
LEAGUE_DATE RosterData_PreviousDay(LEAGUE_DATE date);
LEAGUE_DATE RosterData_AddWeek(LEAGUE_DATE date);
LEAGUE_DATE RosterData_SubtractWeek(LEAGUE_DATE date);
LEAGUE_DATE RosterData_AddDays(LEAGUE_DATE date, int32_t days);
LEAGUE_DATE RosterData_NextMonth(LEAGUE_DATE date);
LEAGUE_DATE RosterData_PreviousMonth(LEAGUE_DATE date);
LEAGUE_DATE RosterData_GetMonthStart(LEAGUE_DATE date);
LEAGUE_DATE RosterData_GetWeekStart(LEAGUE_DATE date);
LEAGUE_DATE RosterData_GetWeekEnd(LEAGUE_DATE date);
LEAGUE_DATE RosterData_NormalizeDate(LEAGUE_DATE date);

// 0 = Sunday (1 January 2000 is a Saturday, 6).
int32_t RosterData_GetDayOfWeek(LEAGUE_DATE date);
int32_t RosterData_GetDayNumber(LEAGUE_DATE date);
int32_t RosterData_DaysBetween(LEAGUE_DATE earlier, LEAGUE_DATE later);
