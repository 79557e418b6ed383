// The holiday rows computed for a year, the date checks against them and
// the presentation's today taken from the system clock in local time.
#include <gtest/gtest.h>

#include "engine/core/system.h"
#include "engine/time/datetime.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/holidays.h"

namespace holidays_test {

// Puts the system clock at noon UTC of a day (month 0..11), so any zone's
// local time falls on the same date; restores it after. A schedule an
// earlier test left current would date the presentation instead, so none is
// current meanwhile.
class HolidayClock : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = Util_GetSystem()->clock;
    saved_schedule = RosterData_GetSchedule();
    RosterData_ClearSchedule(nullptr);
  }
  void TearDown() override {
    if (saved_schedule) RosterData_SetSchedule(saved_schedule);
    Util_GetSystem()->clock = saved;
    Overlay_ClearHolidayTable();
  }
  static void SetDay(int32_t year, int32_t month, int32_t day) {
    Util_DateToMilliseconds(&Util_GetSystem()->clock, year, month, day - 1, 12, 0, 0, 0, 0);
  }
  KZDATETIME saved = 0;
  SCHEDULE* saved_schedule = nullptr;
};

TEST_F(HolidayClock, TheComputedRowsFollowThePresentationYear) {
  struct CASE {
    int32_t year, row, month, day;
  };
  const CASE cases[] = {
      {2012, 3, 0, 16}, {2012, 6, 3, 8},  {2012, 9, 10, 22}, {2012, 14, 4, 13}, {2012, 15, 5, 17},
      {2012, 16, 4, 28}, {2010, 14, 4, 9}, {2010, 16, 4, 31}, {2010, 6, 3, 4},   {2011, 6, 3, 24},
      {2008, 6, 2, 23},  // an Easter in March
  };
  for (const CASE& c : cases) {
    SetDay(c.year, 6, 15);
    Overlay_RefreshHolidayTable();
    const OVERLAY_HOLIDAY* row = Overlay_GetHolidayRow(c.row);
    EXPECT_EQ(row->month, c.month) << c.year << " row " << c.row;
    EXPECT_EQ(row->day, c.day) << c.year << " row " << c.row;
  }
  // The end of a presentation clears the computed days; fixed rows stay.
  Overlay_ClearHolidayTable();
  EXPECT_EQ(Overlay_GetHolidayRow(16)->day, 0);
  EXPECT_EQ(Overlay_GetHolidayRow(10)->day, 25);
}

TEST(Holidays, TheFirstWeekdayOfAMonth) {
  EXPECT_EQ(Overlay_GetFirstWeekdayOfMonth(2010, 5), 0);  // Saturday
  EXPECT_EQ(Overlay_GetFirstWeekdayOfMonth(2012, 1), 1);  // Sunday, counted from December 2011
  EXPECT_EQ(Overlay_GetFirstWeekdayOfMonth(2012, 11), 5);
  EXPECT_EQ(Overlay_GetFirstWeekdayOfMonth(2012, 0), -1);
  EXPECT_EQ(Overlay_GetFirstWeekdayOfMonth(2012, 13), -1);
  EXPECT_EQ(Overlay_GetFirstWeekdayOfMonth(0, 5), 0);
}

TEST_F(HolidayClock, DatesMatchRowsByMonthAndDay) {
  SetDay(2012, 4, 1);
  Overlay_RefreshHolidayTable();
  int32_t row = -1;
  EXPECT_EQ(Overlay_FindHoliday(11, 25, &row), 1);
  EXPECT_EQ(row, 10);
  EXPECT_EQ(Overlay_FindHoliday(4, 28, &row), 1);
  EXPECT_EQ(row, 16);
  EXPECT_EQ(Overlay_FindHoliday(4, 29, &row), 0);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(Overlay_IsHolidayDate(RosterData_MakeDate(2012, 4, 13, 19, 30)), 1);
  EXPECT_EQ(Overlay_IsHolidayDate(RosterData_MakeDate(2012, 4, 14, 0, 0)), 0);
  EXPECT_EQ(Overlay_IsHolidayDate(0), 0);
  // Day 0 in January: row 0 is {0, 0}, yet a date never has day 0.
  LEAGUE_DATE day0 = RosterData_MakeDate(2012, 0, 5, 0, 0);
  RosterData_SetDateDay(&day0, 0);
  ASSERT_EQ(RosterData_GetDateDay(day0), 0);
  EXPECT_EQ(Overlay_IsHolidayDate(day0), 0);
  EXPECT_EQ(Overlay_IsDateHoliday(10, RosterData_MakeDate(2030, 11, 25, 0, 0)), 1);
  EXPECT_EQ(Overlay_IsDateHoliday(17, RosterData_MakeDate(2030, 11, 25, 0, 0)), 0);
  // Today is the system's 1 May 2012 without a schedule: no row.
  EXPECT_EQ(Overlay_IsHolidayToday(), 0);
  EXPECT_EQ(Overlay_GetHolidayToday(), 0);
  SetDay(2012, 4, 28);
  EXPECT_EQ(Overlay_IsHolidayToday(), 1);
  EXPECT_EQ(Overlay_GetHolidayToday(), 16);
  EXPECT_NE(Overlay_GetHolidayNameText(16), 0u);
  EXPECT_EQ(Overlay_GetHolidayNameText(0), 0u);
}

TEST(Holidays, TheLastDateOfARowLooksBackAYearWhenItIsStillAhead) {
  struct CASE {
    int32_t row;
    LEAGUE_DATE asked, expected;
  };
  const CASE cases[] = {
      {10, RosterData_MakeDate(2012, 2, 1, 0, 0), RosterData_MakeDate(2011, 11, 25, 0, 0)},
      {10, RosterData_MakeDate(2012, 11, 26, 10, 0), RosterData_MakeDate(2012, 11, 25, 0, 0)},
      {2, RosterData_MakeDate(2012, 0, 1, 0, 0), RosterData_MakeDate(2012, 0, 1, 0, 0)},  // the same day
  };
  for (const CASE& c : cases) EXPECT_EQ(Overlay_GetLastHolidayDate(c.row, c.asked), c.expected) << c.row;
}

TEST_F(HolidayClock, TodayIsTheSystemClocksLocalDate) {
  SetDay(2012, 0, 5);
  OVERLAY_DATE_TIME now;
  Overlay_GetSystemDateTime(&now);
  EXPECT_EQ(now.year, 2012);
  EXPECT_EQ(now.month, 0);
  EXPECT_EQ(now.day, 5);
  int64_t bias = 0;
  Util_GetSystem()->GetTimeZoneBias(&bias);
  EXPECT_EQ(now.hour * 3600 + now.minute * 60, 12 * 3600 + bias);
  const LEAGUE_DATE today = Overlay_GetPresentationDate();
  EXPECT_EQ(RosterData_GetDateYear(today), 2012);
  EXPECT_EQ(RosterData_GetDateMonth(today), 0);
  EXPECT_EQ(RosterData_GetDateDay(today), 5);
}

}  // namespace holidays_test
