/*
 * Keeps a table of holidays as month and day and matches dates against it. Fixed rows hold their
 * day from the start, while movable rows have a function that Overlay_RefreshHolidayTable runs for
 * the year of the presentation date. Until that refresh, and after a clear, movable rows hold day
 * 0 and match no real date. Months in the table count from 0, but the weekday helper takes them
 * from 1. Row 0 stands for no holiday.
 */
#include "presentation/overlay/holidays.h"

#include <cmath>

#include "engine/core/system.h"
#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/time/datetime.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/presentation_gate.h"

namespace holidays_local {

constexpr uint32_t kNameToken = "NAME"_kzhash;
constexpr uint32_t kSecondToken = 0x58b27934u;

void ThirdMondayOfJanuary(OVERLAY_HOLIDAY* row, int32_t year) {
  const int32_t h = Overlay_GetFirstWeekdayOfMonth(year, 1);
  row->month = 0;
  // h counts from Saturday as 0, so Monday is 2. If the month starts on Monday, 24 - 2 - 7 = 15;
  // if on Tuesday, h is 3 and the day is 21. Starts before Tuesday need the extra 7 taken off, or
  // the result would be the fourth Monday.
  row->day = 24 - h - (h < 3 ? 7 : 0);
}
void EasterSunday(OVERLAY_HOLIDAY* row, int32_t year) { Overlay_GetEasterDate(year, &row->month, &row->day); }
void FourthThursdayOfNovember(OVERLAY_HOLIDAY* row, int32_t year) {
  const int32_t h = Overlay_GetFirstWeekdayOfMonth(year, 11);
  row->month = 10;
  // A month starting on Thursday has h 5 and gives 22. Friday, h 6, is the exception: its first
  // Thursday is the 7th, so the fourth is 28, where 27 - h would give the third.
  row->day = h == 6 ? 28 : 27 - h;
}
// Day by the weekday of the first, indexed by h 0..6.
void ByFirstWeekday(OVERLAY_HOLIDAY* row, int32_t year, int32_t month, const int32_t (&days)[7]) {
  const int32_t h = Overlay_GetFirstWeekdayOfMonth(year, month);
  row->month = month - 1;
  // An h outside the array gives day 0, which matches no real date. For a May starting on
  // Wednesday, h is 4 and the second Sunday is days[4] = 12.
  row->day = h >= 0 && h < 7 ? days[h] : 0;
}
void SecondSundayOfMay(OVERLAY_HOLIDAY* row, int32_t year) { ByFirstWeekday(row, year, 5, {9, 8, 14, 13, 12, 11, 10}); }
void ThirdSundayOfJune(OVERLAY_HOLIDAY* row, int32_t year) { ByFirstWeekday(row, year, 6, {16, 15, 21, 20, 19, 18, 17}); }
void LastMondayOfMay(OVERLAY_HOLIDAY* row, int32_t year) { ByFirstWeekday(row, year, 5, {31, 30, 29, 28, 27, 26, 25}); }

// Text ids are the name hashes of the rows' text keys.
OVERLAY_HOLIDAY table[OVERLAY_HOLIDAY_ROWS] = {
    {0, 0, nullptr, 0, 0},
    {11, 31, nullptr, "HOLIDAY_NEW_YEARS_EVE"_kzhash, "HOLIDAY_NEW_YEARS_EVE_SHORT"_kzhash},
    {0, 1, nullptr, "HOLIDAY_NEW_YEARS_DAY"_kzhash, "HOLIDAY_NEW_YEARS_DAY_SHORT"_kzhash},
    {0, 0, &ThirdMondayOfJanuary, "HOLIDAY_CIVIL_RIGHTS_DAY"_kzhash, "HOLIDAY_CIVIL_RIGHTS_DAY_SHORT"_kzhash},
    {1, 14, nullptr, "HOLIDAY_VALENTINES_DAY"_kzhash, "HOLIDAY_VALENTINES_DAY_SHORT"_kzhash},
    {2, 17, nullptr, "HOLIDAY_SAINT_PATRICKS_DAY"_kzhash, "HOLIDAY_SAINT_PATRICKS_DAY_SHORT"_kzhash},
    {0, 0, &EasterSunday, "HOLIDAY_EASTER"_kzhash, "HOLIDAY_EASTER_SHORT"_kzhash},
    {6, 4, nullptr, "HOLIDAY_INDEPENDENCE_DAY"_kzhash, "HOLIDAY_INDEPENDENCE_DAY_SHORT"_kzhash},
    {9, 31, nullptr, "HOLIDAY_HALLOWEEN"_kzhash, "HOLIDAY_HALLOWEEN_SHORT"_kzhash},
    {0, 0, &FourthThursdayOfNovember, "HOLIDAY_THANKSGIVING"_kzhash, "HOLIDAY_THANKSGIVING_SHORT"_kzhash},
    {11, 25, nullptr, "HOLIDAY_CHRISTMAS"_kzhash, "HOLIDAY_CHRISTMAS_SHORT"_kzhash},
    {3, 1, nullptr, "HOLIDAY_APRIL_FOOLS"_kzhash, "HOLIDAY_APRIL_FOOLS_SHORT"_kzhash},
    {1, 2, nullptr, "HOLIDAY_GROUNDHOG_DAY"_kzhash, "HOLIDAY_GROUNDHOG_DAY_SHORT"_kzhash},
    {10, 11, nullptr, "HOLIDAY_VETERANS_DAY"_kzhash, "HOLIDAY_VETERANS_DAY_SHORT"_kzhash},
    {0, 0, &SecondSundayOfMay, "HOLIDAY_MOTHERS_DAY"_kzhash, "HOLIDAY_MOTHERS_DAY_SHORT"_kzhash},
    {0, 0, &ThirdSundayOfJune, "HOLIDAY_FATHERS_DAY"_kzhash, "HOLIDAY_FATHERS_DAY_SHORT"_kzhash},
    {0, 0, &LastMondayOfMay, "HOLIDAY_MEMORIAL_DAY"_kzhash, "HOLIDAY_MEMORIAL_DAY_SHORT"_kzhash},
};

}  // namespace holidays_local

namespace HOL = holidays_local;

// Zeller's congruence for day 1 of a month numbered 1 to 12: 0 is Saturday, 1 Sunday, up to 6
// Friday. A bad month gives -1, but a year below 1 gives 0, the same value as Saturday.
int32_t Overlay_GetFirstWeekdayOfMonth(int32_t year, int32_t month) {
  if (month < 1 || month > 12) return -1;
  if (year < 1) return 0;
  if (month < 3) {
    // The formula counts January and February as months 13 and 14 of the year before. January 2024
    // becomes month 13 of 2023: 1 + 36 + 23 + 5 + 5 + 100 = 170, and 170 % 7 = 2, a Monday.
    month += 12;
    --year;
  }
  const int32_t k = year % 100, j = year / 100;
  return (1 + 26 * (month + 1) / 10 + k + k / 4 + j / 4 + 5 * j) % 7;
}

// The Gregorian Easter computation in doubles; the values stay small whole numbers, so floor and
// fmod are exact. For 2024, h is 4, l is 5, m is 0 and n is 123, which gives month 2 (March, from
// 0) and day 31. Either output may be null.
void Overlay_GetEasterDate(int32_t year, int32_t* month, int32_t* day) {
  const double y = year;
  const double a = std::fmod(y, 19.0);
  const double b = std::floor(y / 100.0), c = std::fmod(y, 100.0);
  const double d = std::floor(b / 4.0), e = std::fmod(b, 4.0);
  const double f = std::floor((b + 8.0) / 25.0);
  const double g = std::floor((b - f + 1.0) / 3.0);
  const double h = std::fmod(19.0 * a + b - d - g + 15.0, 30.0);
  const double i = std::floor(c / 4.0), k = std::fmod(c, 4.0);
  const double l = std::fmod(32.0 + 2.0 * e + 2.0 * i - h - k, 7.0);
  const double m = std::floor((a + 11.0 * h + 22.0 * l) / 451.0);
  const double n = h + l - 7.0 * m + 114.0;
  if (month) *month = static_cast<int32_t>(std::floor(n / 31.0)) - 1;
  if (day) *day = static_cast<int32_t>(std::fmod(n, 31.0)) + 1;
}

const OVERLAY_HOLIDAY* Overlay_GetHolidayRow(int32_t row) {
  return row >= 0 && row < OVERLAY_HOLIDAY_ROWS ? &HOL::table[row] : nullptr;
}

// Rewrites the movable rows in place for one year, so it has to run again when the presentation
// date enters another year.
void Overlay_RefreshHolidayTable() {
  const int32_t year = RosterData_GetDateYear(Overlay_GetPresentationDate());
  for (OVERLAY_HOLIDAY& row : HOL::table)
    if (row.compute) row.compute(&row, year);
}

void Overlay_ClearHolidayTable() {
  for (OVERLAY_HOLIDAY& row : HOL::table)
    if (row.compute) row.month = row.day = 0;
}

// The first row in table order wins: when Easter falls on 1 April, its row is found before April
// Fools. Month 0 with day 0 matches row 0 and returns 1, so callers must rule out day 0
// beforehand.
int32_t Overlay_FindHoliday(int32_t month, int32_t day, int32_t* row) {
  for (int32_t i = 0; i < OVERLAY_HOLIDAY_ROWS; ++i)
    if (HOL::table[i].month == month && HOL::table[i].day == day) {
      if (row) *row = i;
      return 1;
    }
  if (row) *row = 0;
  return 0;
}

int32_t Overlay_IsDateHoliday(int32_t row, LEAGUE_DATE date) {
  const OVERLAY_HOLIDAY* h = Overlay_GetHolidayRow(row);
  return h && RosterData_GetDateMonth(date) == h->month && RosterData_GetDateDay(date) == h->day ? 1 : 0;
}

int32_t Overlay_IsHolidayDate(LEAGUE_DATE date) {
  // A real date never has day 0, so row 0 and unset computed rows never match one.
  if (!date || RosterData_GetDateDay(date) == 0) return 0;
  return Overlay_FindHoliday(RosterData_GetDateMonth(date), RosterData_GetDateDay(date), nullptr);
}

int32_t Overlay_IsHolidayToday() { return Overlay_IsHolidayDate(Overlay_GetPresentationDate()); }

int32_t Overlay_GetHolidayToday() {
  const LEAGUE_DATE today = Overlay_GetPresentationDate();
  int32_t row = 0;
  // With day 0 the search is skipped and row stays 0, the same answer as for a day without a
  // holiday.
  if (RosterData_GetDateDay(today) != 0)
    Overlay_FindHoliday(RosterData_GetDateMonth(today), RosterData_GetDateDay(today), &row);
  return row;
}

LEAGUE_DATE Overlay_GetLastHolidayDate(int32_t row, LEAGUE_DATE date) {
  const OVERLAY_HOLIDAY* h = Overlay_GetHolidayRow(row);
  if (!h) return 0;
  const int32_t year = RosterData_GetDateYear(date);
  const LEAGUE_DATE same_year = RosterData_MakeDate(year, h->month, h->day, 0, 0);
  // Relies on later dates comparing greater. From 10 January 2024, 25 December 2024 is still
  // ahead, so the result is 25 December 2023. A date equal to the holiday returns that holiday.
  return same_year > date ? RosterData_MakeDate(year - 1, h->month, h->day, 0, 0) : same_year;
}

uint32_t Overlay_GetHolidayNameText(int32_t row) {
  const OVERLAY_HOLIDAY* h = Overlay_GetHolidayRow(row);
  return h ? h->name_text : 0;
}

void Overlay_ExpandHolidayToken(KZSTRINGBUFFER* pipe, const OVERLAY_HOLIDAY* row, const char16_t** cursor) {
  if (!pipe || !cursor || !*cursor) return;
  // Reads the token before testing row, so the cursor is treated alike with or without a holiday.
  // A token other than the two known ones writes nothing.
  const uint32_t token = Util_ReadTokenNameHash(cursor);
  if (!row) return;
  if (token == HOL::kNameToken) Util_GetLocalize().FormatString(pipe, row->name_text, nullptr);
  else if (token == HOL::kSecondToken) Util_GetLocalize().FormatString(pipe, row->second_text, nullptr);
}

void Overlay_GetSystemDateTime(OVERLAY_DATE_TIME* out) {
  if (!out) return;
  *out = {};
  // While presentation is blocked the result stays all zero, including day 0, which callers can
  // tell from a real date.
  if (Overlay_IsPresentationBlocked()) return;
  KZSYSTEM* system = Util_GetSystem();
  int64_t bias_seconds = 0;
  system->GetTimeZoneBias(&bias_seconds);
  int32_t day_index = 0;
  // The clock is in milliseconds and the bias in seconds, hence the factor 1000. The day comes
  // back counted from 0 and is raised by one below.
  Util_MillisecondsToDate(system->clock + bias_seconds * 1000, &out->year, &out->month, &day_index, &out->hour,
                          &out->minute, &out->second, nullptr, nullptr);
  out->day = day_index + 1;
}

LEAGUE_DATE Overlay_GetPresentationDate() {
  // A loaded schedule takes precedence; the system clock supplies the date only without one.
  if (RosterData_HasSchedule()) return RosterData_GetCurrentGameDate();
  OVERLAY_DATE_TIME now;
  Overlay_GetSystemDateTime(&now);
  return RosterData_MakeDate(now.year, now.month, now.day, now.hour, now.minute);
}
