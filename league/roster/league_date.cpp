#include "league/roster/league_date.h"

#include "engine/time/datetime.h"

namespace league_date_local {

constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int32_t kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// The difference memo: (later day, earlier day) and the result.
uint32_t memo_later = 0;
uint32_t memo_earlier = 0;
int32_t memo_result = 0;

uint32_t YearBits(int32_t year) {
  const int32_t offset = year <= 127 ? year : (year + 48) % 128;
  return (static_cast<uint32_t>(offset) & 0x7Fu) << 25;
}

int32_t FullYear(LEAGUE_DATE d) { return static_cast<int32_t>(d >> 25) + 2000; }
int32_t Month(LEAGUE_DATE d) { return static_cast<int32_t>((d >> 21) & 15u); }
int32_t Day(LEAGUE_DATE d) { return static_cast<int32_t>((d >> 16) & 31u); }

// A date of that year field, month and day at 00:00, validated.
LEAGUE_DATE Build(uint32_t year_field, int32_t month, int32_t day) {
  const LEAGUE_DATE d = ((year_field & 0x7Fu) << 25) | (static_cast<uint32_t>(month) & 15u) << 21 |
                        (static_cast<uint32_t>(day) & 31u) << 16;
  return RosterData_IsValidDate(d) ? d : 0;
}

}  // namespace league_date_local

namespace LDT = league_date_local;

int32_t RosterData_IsLeapYear(int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int32_t RosterData_GetDaysInMonth(int32_t year, int32_t month) {
  if (month < 0 || month > 11) return 0;
  return LDT::kMonthDays[month] + (month == 1 && RosterData_IsLeapYear(year) ? 1 : 0);
}

LEAGUE_DATE RosterData_MakeDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute) {
  const uint32_t year_bits = LDT::YearBits(year);
  if (static_cast<uint32_t>(month) > 11 || day < 1) return 0;
  if (day > RosterData_GetDaysInMonth(static_cast<int32_t>(year_bits >> 25) + 2000, month)) return 0;
  return year_bits | static_cast<uint32_t>(month) << 21 | static_cast<uint32_t>(day) << 16 |
         ((static_cast<uint32_t>(hour * 60 + minute) << 5) & 0xFFE0u);
}

LEAGUE_DATE RosterData_DateFromTime(int64_t milliseconds) {
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
  Util_MillisecondsToDate(milliseconds, &year, &month, &day, &hour, &minute, nullptr, nullptr, nullptr);
  return RosterData_MakeDate(year - 2000, month, day + 1, hour, minute);
}

int32_t RosterData_IsValidDate(LEAGUE_DATE date) {
  if (!date) return 0;
  const int32_t month = LDT::Month(date), day = LDT::Day(date);
  if (month > 11 || day < 1 || day > RosterData_GetDaysInMonth(LDT::FullYear(date), month)) return 0;
  return ((date >> 5) & 0x7FFu) < 1440;
}

int32_t RosterData_IsDateSet(LEAGUE_DATE date) { return date != 0; }

int32_t RosterData_GetDateYearOffset(LEAGUE_DATE date) { return static_cast<int32_t>(date >> 25); }
int32_t RosterData_GetDateYear(LEAGUE_DATE date) { return LDT::FullYear(date); }
int32_t RosterData_GetDateMonth(LEAGUE_DATE date) { return LDT::Month(date); }
int32_t RosterData_GetDateDay(LEAGUE_DATE date) { return LDT::Day(date); }
int32_t RosterData_GetDateHour(LEAGUE_DATE date) { return static_cast<int32_t>((date & 0xFFFFu) / 1920); }
int32_t RosterData_GetDateMinute(LEAGUE_DATE date) { return static_cast<int32_t>(((date & 0xFFFFu) / 32) % 60); }
int32_t RosterData_GetDateTag(LEAGUE_DATE date) { return static_cast<int32_t>(date & 31u); }

void RosterData_SetDateYear(LEAGUE_DATE* date, int32_t year) { *date = (*date & 0x01FFFFFFu) | LDT::YearBits(year); }
void RosterData_SetDateMonth(LEAGUE_DATE* date, int32_t month) {
  *date = (*date & ~(15u << 21)) | (static_cast<uint32_t>(month) & 15u) << 21;
}
void RosterData_SetDateDay(LEAGUE_DATE* date, int32_t day) {
  *date = (*date & ~(31u << 16)) | (static_cast<uint32_t>(day) & 31u) << 16;
}
void RosterData_SetDateTime(LEAGUE_DATE* date, int32_t hour, int32_t minute) {
  *date = (*date & ~0xFFE0u) | ((static_cast<uint32_t>(hour * 60 + minute) << 5) & 0xFFE0u);
}
uint32_t RosterData_SetDateTag(LEAGUE_DATE* date, int32_t tag) {
  const LEAGUE_DATE old = *date;
  *date = (old & ~31u) | (static_cast<uint32_t>(tag) & 31u);
  return old ^ *date;
}
LEAGUE_DATE RosterData_ClearDateTag(LEAGUE_DATE date) { return date & ~31u; }
LEAGUE_DATE RosterData_GetDatePart(LEAGUE_DATE date) { return date & 0xFFFF0000u; }
LEAGUE_DATE RosterData_SetTimeEndOfDay(LEAGUE_DATE date) { return (date & ~0xFFE0u) | (1439u << 5); }
LEAGUE_DATE RosterData_GetDayUpperBound(LEAGUE_DATE date) { return date ? date | 0xFFE0u : 0; }

LEAGUE_DATE RosterData_NextDay(LEAGUE_DATE date) {
  if (!date) return 0;
  const uint32_t year = date >> 25;
  const int32_t m = LDT::Month(date), d = LDT::Day(date);
  if (d < RosterData_GetDaysInMonth(LDT::FullYear(date), m)) return LDT::Build(year, m, d + 1);
  if (m < 11) return LDT::Build(year, m + 1, 1);
  return LDT::Build(year + 1, 0, 1);
}

LEAGUE_DATE RosterData_PreviousDay(LEAGUE_DATE date) {
  if (!date) return 0;
  const uint32_t year = date >> 25;
  const int32_t m = LDT::Month(date), d = LDT::Day(date);
  if (d > 1) return LDT::Build(year, m, d - 1);
  if (m > 0) return LDT::Build(year, m - 1, RosterData_GetDaysInMonth(LDT::FullYear(date), m - 1));
  return LDT::Build(year - 1, 11, 31);
}

LEAGUE_DATE RosterData_AddWeek(LEAGUE_DATE date) {
  if (!date) return 0;
  uint32_t year = date >> 25;
  int32_t m = LDT::Month(date);
  int32_t d = LDT::Day(date) + 7;
  const int32_t length = RosterData_GetDaysInMonth(LDT::FullYear(date), m);
  if (d > length) {
    d -= length;
    if (++m > 11) {
      m = 0;
      ++year;
    }
  }
  return LDT::Build(year, m, d);
}

LEAGUE_DATE RosterData_SubtractWeek(LEAGUE_DATE date) {
  if (!date) return 0;
  uint32_t year = date >> 25;
  int32_t m = LDT::Month(date);
  int32_t d = LDT::Day(date) - 7;
  if (d < 1) {
    if (--m < 0) {
      m = 11;
      --year;
    }
    d += RosterData_GetDaysInMonth(static_cast<int32_t>(year & 0x7Fu) + 2000, m);
  }
  return LDT::Build(year, m, d);
}

LEAGUE_DATE RosterData_AddDays(LEAGUE_DATE date, int32_t days) {
  if (!date) return 0;
  if (days >= 0) {
    if (days > 6) {
      for (int32_t w = days / 7; w > 0 && date; --w) date = RosterData_AddWeek(date);
      days %= 7;
    }
    for (; days > 0 && date; --days) date = RosterData_NextDay(date);
    return date;
  }
  int32_t k = -days;
  if (k > 6) {
    for (int32_t w = k / 7; w > 0 && date; --w) date = RosterData_SubtractWeek(date);
    k %= 7;
  }
  for (; k > 0 && date; --k) date = RosterData_PreviousDay(date);
  return date;
}

LEAGUE_DATE RosterData_NextMonth(LEAGUE_DATE date) {
  if (!date) return 0;
  uint32_t year = date >> 25;
  int32_t m = LDT::Month(date) + 1;
  if (m > 11) {
    m = 0;
    year = (year + 1) & 0x7Fu;
  }
  int32_t d = LDT::Day(date);
  const int32_t length = RosterData_GetDaysInMonth(static_cast<int32_t>(year) + 2000, m);
  if (d > length) d = length;
  return (date & 0xFFFFu) | year << 25 | static_cast<uint32_t>(m) << 21 | static_cast<uint32_t>(d) << 16;
}

LEAGUE_DATE RosterData_PreviousMonth(LEAGUE_DATE date) {
  if (!date) return 0;
  uint32_t year = date >> 25;
  int32_t m = LDT::Month(date) - 1;
  if (m < 0) {
    m = 11;
    year = (year - 1) & 0x7Fu;
  }
  int32_t d = LDT::Day(date);
  const int32_t length = RosterData_GetDaysInMonth(static_cast<int32_t>(year) + 2000, m);
  if (d > length) d = length;
  return (date & 0xFFFFu) | year << 25 | static_cast<uint32_t>(m) << 21 | static_cast<uint32_t>(d) << 16;
}

LEAGUE_DATE RosterData_GetMonthStart(LEAGUE_DATE date) {
  if (!date) return 0;
  return LDT::Build(date >> 25, LDT::Month(date), 1);
}

LEAGUE_DATE RosterData_GetWeekStart(LEAGUE_DATE date) {
  if (!date) return 0;
  date = LDT::Build(date >> 25, LDT::Month(date), LDT::Day(date));
  for (int32_t w = RosterData_GetDayOfWeek(date); w > 0 && date; --w) date = RosterData_PreviousDay(date);
  return date;
}

LEAGUE_DATE RosterData_GetWeekEnd(LEAGUE_DATE date) {
  if (!date) return 0;
  date = LDT::Build(date >> 25, LDT::Month(date), LDT::Day(date));
  const int32_t w = RosterData_GetDayOfWeek(date);
  for (int32_t k = w < 6 ? 6 - w : 0; k > 0 && date; --k) date = RosterData_NextDay(date);
  return date;
}

LEAGUE_DATE RosterData_NormalizeDate(LEAGUE_DATE date) { return RosterData_PreviousDay(RosterData_NextDay(date)); }

int32_t RosterData_GetDayOfWeek(LEAGUE_DATE date) {
  const int32_t y = LDT::FullYear(date);
  const int32_t Y = y - 1;
  const int32_t m = LDT::Month(date);
  int32_t n = (m < 12 ? LDT::kDaysBefore[m] : 0) + LDT::Day(date) + Y * 365 + Y / 4 - Y / 100 + Y / 400;
  if (RosterData_IsLeapYear(y) && m > 1) ++n;
  return (n + 7) % 7;
}

int32_t RosterData_GetDayNumber(LEAGUE_DATE date) {
  const int32_t y = LDT::FullYear(date);
  int32_t n = 0;
  for (int32_t year = 2000; year < y; ++year) n += RosterData_IsLeapYear(year) ? 366 : 365;
  for (int32_t m = 0; m < LDT::Month(date) && m < 12; ++m) n += RosterData_GetDaysInMonth(y, m);
  return n + LDT::Day(date) - 1;
}

int32_t RosterData_DaysBetween(LEAGUE_DATE earlier, LEAGUE_DATE later) {
  if (!earlier || !later) return 0;
  LEAGUE_DATE p = earlier & 0xFFFF0000u;
  const LEAGUE_DATE q = later & 0xFFFF0000u;
  if (q == LDT::memo_later && p == LDT::memo_earlier) return LDT::memo_result;
  LDT::memo_later = q;
  LDT::memo_earlier = p;
  int32_t result = 0;
  // Whole weeks first, single days last. A week step that would wrap the
  // year field (before 2000 or after 2127) ends the week steps, so a walk
  // near either end of the range never runs round the whole range.
  if (p > q) {
    while (p > q) {
      const LEAGUE_DATE next = RosterData_SubtractWeek(p);
      if (!next || next > p) break;
      p = next;
      result -= 7;
    }
  } else {
    while (p < q) {
      const LEAGUE_DATE next = RosterData_AddWeek(p);
      if (!next || next < p) break;
      p = next;
      result += 7;
    }
  }
  while (p && p < q) {
    p = RosterData_NextDay(p);
    if (!p) break;
    ++result;
  }
  while (p && p > q) {
    p = RosterData_PreviousDay(p);
    if (!p) break;
    --result;
  }
  LDT::memo_result = result;
  return result;
}
