// The special days the broadcast greets: 17 calendar rows (row 0 no
// holiday), the movable ones computed for the presentation's year at every
// match presentation begin and cleared at its end, and the date the
// presentation regards as today. Main thread only.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

class KZSTRINGBUFFER;

constexpr int32_t OVERLAY_HOLIDAY_ROWS = 17;

struct OVERLAY_HOLIDAY {
  int32_t month;  // 0..11
  int32_t day;    // day of the month; both 0 while a computed row is not set
  void (*compute)(OVERLAY_HOLIDAY* row, int32_t year);  // null for a fixed day
  uint32_t name_text;
  uint32_t second_text;
};

// The system clock in local time; month 0..11 as the engine's date split
// gives it, day of the month 1..31.
struct OVERLAY_DATE_TIME {
  int32_t year, month, day, hour, minute, second;
};

// Weekday of the first of a month (month 1..12): 0 Saturday, 1 Sunday ..
// 6 Friday; -1 for a month outside 1..12, 0 for a year before 1.
int32_t Overlay_GetFirstWeekdayOfMonth(int32_t year, int32_t month);
// Easter Sunday of a Gregorian year: month 2 (March) or 3 (April), day.
void Overlay_GetEasterDate(int32_t year, int32_t* month, int32_t* day);

const OVERLAY_HOLIDAY* Overlay_GetHolidayRow(int32_t row);
void Overlay_RefreshHolidayTable();
// Clears the month and day of every computed row.
void Overlay_ClearHolidayTable();
int32_t Overlay_IsHolidayDate(LEAGUE_DATE date);
int32_t Overlay_IsHolidayToday();
int32_t Overlay_GetHolidayToday();
int32_t Overlay_FindHoliday(int32_t month, int32_t day, int32_t* row);
int32_t Overlay_IsDateHoliday(int32_t row, LEAGUE_DATE date);
// The row's day in the date's year, or a year earlier when that lies after
// the date; 0 for a row outside the table.
LEAGUE_DATE Overlay_GetLastHolidayDate(int32_t row, LEAGUE_DATE date);
uint32_t Overlay_GetHolidayNameText(int32_t row);
// Token expander of the overlay text: "NAME" writes the row's name text, the
// second token its other text; anything else writes nothing.
void Overlay_ExpandHolidayToken(KZSTRINGBUFFER* pipe, const OVERLAY_HOLIDAY* row, const char16_t** cursor);

// The schedule's current date when a schedule exists, else the local date
// and time; built from zeros while the presentation is blocked.
LEAGUE_DATE Overlay_GetPresentationDate();
// All zero while the presentation is blocked.
void Overlay_GetSystemDateTime(OVERLAY_DATE_TIME* out);
