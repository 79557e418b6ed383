/*
 * Checks the conversions between calendar fields, day numbers and a signed 64-bit count of
 * milliseconds. The count is 0 at noon of day number 0, so a day number changes at noon while a
 * calendar date changes at midnight. Months and days of the month count from 0, and weekday 0 is
 * Monday. Known dates fix the absolute values; random round trips and a walk over consecutive days
 * then check that both directions agree.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "engine/time/datetime.h"

namespace datetime_test {

namespace {

// Month 1 with day 28 therefore means 29 February. Years use astronomical numbering, where year 0
// is 1 BC and -4713 is 4714 BC.
struct DateCase {
  int32_t year, month, day;
  int64_t day_number;
  int32_t weekday;
};

// Known Julian day numbers, including leap days, century years and the epoch.
const DateCase kDates[] = {
    {2000, 0, 0, 2451545, 5},   // Saturday
    {1970, 0, 0, 2440588, 3},   // Thursday
    {2012, 1, 28, 2455987, 2},  // 29 February 2012, Wednesday
    {2012, 2, 0, 2455988, 3},
    {1900, 1, 27, 2415079, 2},  // 28 February 1900: no leap day follows
    {1900, 2, 0, 2415080, 3},
    {2000, 1, 28, 2451604, 1},  // 400-year leap day
    {1600, 11, 30, 2305813, 6},
    {-4713, 10, 23, 0, 0},      // the epoch day
    {-4713, 10, 22, -1, 6},
    {0, 0, 0, 1721060, 5},      // 1 January 1 BC
};

}  // namespace

TEST(DateTime, DayNumbersBothWays) {
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(c.year * 10000 + c.month * 100 + c.day);
    // The month comes first here, then the year, unlike the order in the table and in
    // Util_DateToMilliseconds.
    EXPECT_EQ(Util_DayNumberFromDate(c.month, c.year, c.day), c.day_number);
    int64_t y = 0;
    // Started at -1 because 0 is a valid month and day, so an output left unwritten would be
    // noticed.
    int32_t m = -1, d = -1;
    Util_DateFromDayNumber(c.day_number, &y, &m, &d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);

    KZDATETIME t = 0;
    Util_DateToMilliseconds(&t, c.year, c.month, c.day, 0, 0, 0, 0, 0);
    EXPECT_EQ(Util_WeekdayOfTime(t), c.weekday);
  }
}

TEST(DateTime, EpochAndMidnightValues) {
  KZDATETIME t = -7;
  Util_DateToMilliseconds(&t, 2000, 0, 0, 0, 0, 0, 0, 0);
  // Midnight is half a day before the noon at which day 2451545 begins: 2451545 * 86400000 -
  // 43200000 = 211813444800000.
  EXPECT_EQ(t, 211813444800000);
  Util_DateToMilliseconds(&t, 1970, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(t, 210866760000000);

  int32_t y, m, d, hh, mm, ss, ms, wd;
  Util_MillisecondsToDate(0, &y, &m, &d, &hh, &mm, &ss, &ms, &wd);
  EXPECT_EQ((std::array<int32_t, 8>{y, m, d, hh, mm, ss, ms, wd}),
            (std::array<int32_t, 8>{-4713, 10, 23, 12, 0, 0, 0, 0}));
  // One millisecond before the epoch is still the same calendar day, so the date and weekday stay
  // and just the time steps back to 11:59:59.999.
  Util_MillisecondsToDate(-1, &y, &m, &d, &hh, &mm, &ss, &ms, &wd);
  EXPECT_EQ((std::array<int32_t, 8>{y, m, d, hh, mm, ss, ms, wd}),
            (std::array<int32_t, 8>{-4713, 10, 23, 11, 59, 59, 999, 0}));
  // Midnight before the epoch belongs to the previous day.
  Util_MillisecondsToDate(-43200001, &y, &m, &d, &hh, nullptr, nullptr, nullptr, &wd);
  // 43200000 ms are 12 hours, so -43200000 is the midnight that opens the epoch day and one less
  // falls at hour 23 of the day before. Outputs that are not wanted may be null.
  EXPECT_EQ((std::array<int32_t, 5>{y, m, d, hh, wd}),
            (std::array<int32_t, 5>{-4713, 10, 22, 23, 6}));
}

TEST(DateTime, FieldsCarryAndOffsetsShift) {
  KZDATETIME a, b;
  // Months run from 0 to 11, so 12 carries into January of the next year.
  Util_DateToMilliseconds(&a, 2000, 12, 0, 0, 0, 0, 0, 0);  // month 12 of 2000
  Util_DateToMilliseconds(&b, 2001, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(a, b);
  Util_DateToMilliseconds(&a, 2013, 0, 31, 0, 0, 0, 0, 0);  // day index 31 of January
  Util_DateToMilliseconds(&b, 2013, 1, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(a, b);
  Util_DateToMilliseconds(&a, 2013, -1, 0, 0, 0, 0, 0, 0);  // month -1 is December before
  Util_DateToMilliseconds(&b, 2012, 11, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(a, b);
  // The last argument is an offset in minutes that is added to the time: 8:30 with -60 is 7:30.
  Util_DateToMilliseconds(&a, 2010, 5, 14, 8, 30, 0, 0, -60);
  Util_DateToMilliseconds(&b, 2010, 5, 14, 7, 30, 0, 0, 0);
  EXPECT_EQ(a, b);
  Util_DateToMilliseconds(&a, 2010, 5, 14, 0, 0, 0, 0, -60);  // shifts across midnight
  Util_DateToMilliseconds(&b, 2010, 5, 13, 23, 0, 0, 0, 0);
  EXPECT_EQ(a, b);
}

TEST(DateTime, RandomValuesRoundTrip) {
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 rng(7);
  // About ±100,000 years around the present.
  std::uniform_int_distribution<int64_t> dist(-3000000000000000, 6000000000000000);
  for (int i = 0; i < 20000; ++i) {
    const KZDATETIME t = dist(rng);
    int32_t y, m, d, hh, mm, ss, ms, wd;
    Util_MillisecondsToDate(t, &y, &m, &d, &hh, &mm, &ss, &ms, &wd);
    ASSERT_TRUE(m >= 0 && m < 12 && d >= 0 && d < 31 && hh < 24 && mm < 60 && ss < 60 &&
                ms < 1000 && wd >= 0 && wd < 7);
    KZDATETIME back = 0;
    Util_DateToMilliseconds(&back, y, m, d, hh, mm, ss, ms, 0);
    ASSERT_EQ(back, t);
    ASSERT_EQ(Util_WeekdayOfTime(t), wd);
  }
  // Consecutive day numbers step through the calendar one day at a time.
  int64_t y0;
  int32_t m0, d0;
  Util_DateFromDayNumber(2400000, &y0, &m0, &d0);
  // The Gregorian calendar repeats after 146097 days, or 400 years. Three such cycles take in
  // ordinary leap years, century years without a leap day and years divisible by 400.
  for (int64_t j = 2400001; j < 2400000 + 3 * 146097; ++j) {
    int64_t y;
    int32_t m, d;
    Util_DateFromDayNumber(j, &y, &m, &d);
    const bool next_day = (y == y0 && m == m0 && d == d0 + 1);
    // A new month starts at day 0, either as the next month of the same year or as month 0 after
    // month 11 with the year raised by one.
    const bool next_month = (d == 0 && ((m == m0 + 1 && y == y0) || (m == 0 && m0 == 11 && y == y0 + 1)));
    ASSERT_TRUE(next_day || next_month) << j;
    if (next_month) {
      const bool leap = (y0 % 4 == 0 && y0 % 100 != 0) || y0 % 400 == 0;
      const int32_t days[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      // The step check alone would accept a month that ended early. The last day index plus one
      // must equal the month's length: in February 2000 that is 28 + 1 = 29.
      ASSERT_EQ(d0 + 1, days[m0]) << j;
    }
    y0 = y, m0 = m, d0 = d;
  }
}

TEST(DateTime, SecondsAndHalves) {
  // Division truncates toward zero, so -1.5 seconds gives -1; rounding down would give -2.
  EXPECT_EQ(Util_TimeToSeconds(-1500), -1);
  EXPECT_EQ(Util_TimeToSeconds(1999), 1);
  KZDATETIME t = 1000;
  // 0.0015 s is 1.5 ms, and the fraction is dropped, so one millisecond is added.
  Util_AddSeconds(&t, 0.0015f);
  EXPECT_EQ(t, 1001);
  Util_AddSeconds(&t, -0.0015f);  // truncated toward zero as well
  EXPECT_EQ(t, 1000);
  Util_TimeFromSeconds(&t, -3);
  EXPECT_EQ(t, -3000);
  // The low half comes first. Its top bit is set, so this would fail if the low half were
  // sign-extended over the high one.
  Util_SetTime(&t, 0x89ABCDEFu, 0xFFFFFFFEu);
  EXPECT_EQ(t, static_cast<int64_t>(0xFFFFFFFE89ABCDEFull));
}

}  // namespace datetime_test
