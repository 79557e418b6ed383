#include <gtest/gtest.h>

#include <random>

#include "league/roster/league_date.h"

namespace league_date_test {

// Gregorian model: days since 1 January 2000 of a civil date and back.
int64_t ModelDays(int64_t y, int64_t m, int64_t d) {  // m 1..12
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 - 10957;
}
void ModelDate(int64_t days, int32_t* y, int32_t* m, int32_t* d) {
  const int64_t z = days + 10957 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  *d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  *y = static_cast<int32_t>(yoe + era * 400 + (*m <= 2));
}
LEAGUE_DATE FromModel(int64_t days, int32_t hour = 0, int32_t minute = 0) {
  int32_t y, m, d;
  ModelDate(days, &y, &m, &d);
  return RosterData_MakeDate(y, m - 1, d, hour, minute);
}

TEST(LeagueDate, ConstructionAcceptsBothYearFormsAndRejectsWhatIsNoDate) {
  const LEAGUE_DATE a = RosterData_MakeDate(2011, 6, 1, 11, 59);
  EXPECT_EQ(a, RosterData_MakeDate(11, 6, 1, 11, 59));
  EXPECT_EQ(RosterData_GetDateYear(a), 2011);
  EXPECT_EQ(RosterData_GetDateMonth(a), 6);
  EXPECT_EQ(RosterData_GetDateDay(a), 1);
  EXPECT_EQ(RosterData_GetDateHour(a), 11);
  EXPECT_EQ(RosterData_GetDateMinute(a), 59);
  EXPECT_EQ(RosterData_GetDateTag(a), 0);
  for (int32_t year : {2000, 2004, 2012}) EXPECT_NE(RosterData_MakeDate(year, 1, 29, 0, 0), 0u) << year;
  for (int32_t year : {2100, 2011}) EXPECT_EQ(RosterData_MakeDate(year, 1, 29, 0, 0), 0u) << year;
  EXPECT_EQ(RosterData_MakeDate(2011, 0, 0, 0, 0), 0u);
  EXPECT_EQ(RosterData_MakeDate(2011, 0, 32, 0, 0), 0u);
  EXPECT_EQ(RosterData_MakeDate(2011, 12, 1, 0, 0), 0u);
  EXPECT_EQ(RosterData_GetDayUpperBound(0), 0u);
  EXPECT_EQ(RosterData_IsValidDate(RosterData_SetTimeEndOfDay(a)), 1);
  EXPECT_EQ(RosterData_IsValidDate(RosterData_GetDayUpperBound(a)), 0);
  EXPECT_GT(RosterData_GetDayUpperBound(a), RosterData_SetTimeEndOfDay(a));
  LEAGUE_DATE t = a;
  EXPECT_EQ(RosterData_SetDateTag(&t, 5), 5u);
  EXPECT_EQ(RosterData_ClearDateTag(t), a);
}

TEST(LeagueDate, StepsAcrossMonthsYearsAndLeapDays) {
  EXPECT_EQ(RosterData_NextDay(RosterData_MakeDate(2011, 11, 31, 8, 0)), RosterData_MakeDate(2012, 0, 1, 0, 0));
  EXPECT_EQ(RosterData_PreviousDay(RosterData_MakeDate(2012, 0, 1, 0, 0)), RosterData_MakeDate(2011, 11, 31, 0, 0));
  EXPECT_EQ(RosterData_PreviousDay(RosterData_MakeDate(2012, 2, 1, 0, 0)), RosterData_MakeDate(2012, 1, 29, 0, 0));
  EXPECT_EQ(RosterData_NextDay(RosterData_MakeDate(2012, 2, 5, 19, 30)), RosterData_MakeDate(2012, 2, 6, 0, 0));
  LEAGUE_DATE tagged = RosterData_MakeDate(2012, 2, 5, 19, 30);
  RosterData_SetDateTag(&tagged, 3);
  EXPECT_EQ(RosterData_NormalizeDate(tagged), RosterData_MakeDate(2012, 2, 5, 0, 0));
  const LEAGUE_DATE d = RosterData_MakeDate(2012, 1, 25, 0, 0);
  EXPECT_EQ(RosterData_AddDays(d, 10),
            RosterData_NextDay(RosterData_NextDay(RosterData_NextDay(RosterData_AddWeek(d)))));
  EXPECT_EQ(RosterData_AddDays(d, -10),
            RosterData_PreviousDay(RosterData_PreviousDay(RosterData_PreviousDay(RosterData_SubtractWeek(d)))));
  EXPECT_EQ(RosterData_PreviousMonth(RosterData_MakeDate(2012, 2, 31, 10, 15)), RosterData_MakeDate(2012, 1, 29, 10, 15));
  EXPECT_EQ(RosterData_NextMonth(RosterData_MakeDate(2011, 0, 31, 0, 0)), RosterData_MakeDate(2011, 1, 28, 0, 0));
  EXPECT_EQ(RosterData_NextDay(0), 0u);
  EXPECT_EQ(RosterData_AddDays(0, 5), 0u);
  EXPECT_EQ(RosterData_GetDayOfWeek(RosterData_MakeDate(2000, 0, 1, 0, 0)), 6);
  EXPECT_EQ(RosterData_GetDayOfWeek(RosterData_MakeDate(2011, 6, 1, 0, 0)), 5);
  EXPECT_EQ(RosterData_GetWeekStart(RosterData_MakeDate(2011, 6, 1, 9, 0)), RosterData_MakeDate(2011, 5, 26, 0, 0));
  EXPECT_EQ(RosterData_GetWeekEnd(RosterData_MakeDate(2011, 6, 1, 9, 0)), RosterData_MakeDate(2011, 6, 2, 0, 0));
  EXPECT_EQ(RosterData_GetMonthStart(RosterData_MakeDate(2011, 6, 19, 9, 0)), RosterData_MakeDate(2011, 6, 1, 0, 0));
}

TEST(LeagueDate, DaysBetweenIgnoresTheTimeAndItsMemoNeverLies) {
  const LEAGUE_DATE jan = RosterData_MakeDate(2012, 0, 1, 23, 0);
  const LEAGUE_DATE mar = RosterData_MakeDate(2012, 2, 1, 1, 0);
  EXPECT_EQ(RosterData_DaysBetween(jan, mar), 60);
  EXPECT_EQ(RosterData_DaysBetween(mar, jan), -60);
  EXPECT_EQ(RosterData_DaysBetween(mar, jan), -60);  // from the memo
  EXPECT_EQ(RosterData_DaysBetween(0, jan), 0);
  EXPECT_EQ(RosterData_DaysBetween(mar, jan), -60);
  EXPECT_EQ(RosterData_DaysBetween(jan, jan), 0);
  // Near both ends of the range the week steps must not wrap the year.
  EXPECT_EQ(RosterData_DaysBetween(RosterData_MakeDate(2000, 2, 16, 0, 0), RosterData_MakeDate(2000, 0, 5, 0, 0)), -71);
  EXPECT_EQ(RosterData_DaysBetween(RosterData_MakeDate(2127, 10, 20, 0, 0), RosterData_MakeDate(2127, 11, 30, 0, 0)),
            40);
}

// AddDays, DaysBetween, the weekday and the day number against the model,
// over random dates of 2000..2127 from a fixed seed.
TEST(LeagueDate, RandomisedRunAgainstTheGregorianModel) {
  std::mt19937 random(20111101u);
  const int64_t last = ModelDays(2127, 12, 31);
  ASSERT_EQ(ModelDays(2000, 1, 1), 0);
  for (int i = 0; i < 3000; ++i) {
    const int64_t day = std::uniform_int_distribution<int64_t>(0, last)(random);
    const int32_t span = i % 10 == 0 ? 4000 : 400;
    int64_t n = std::uniform_int_distribution<int64_t>(-span, span)(random);
    if (day + n < 0 || day + n > last) n = -n;
    if (day + n < 0 || day + n > last) continue;
    const LEAGUE_DATE d = FromModel(day, static_cast<int32_t>(random() % 24), static_cast<int32_t>(random() % 60));
    ASSERT_NE(d, 0u);
    // No step keeps the date as it is, time and all.
    const LEAGUE_DATE expected = n ? FromModel(day + n) : d;
    ASSERT_EQ(RosterData_AddDays(d, static_cast<int32_t>(n)), expected) << day << " + " << n;
    ASSERT_EQ(RosterData_DaysBetween(d, expected), n) << day << " + " << n;
    ASSERT_EQ(RosterData_GetDayOfWeek(d), static_cast<int32_t>((day + 6) % 7)) << day;
    ASSERT_EQ(RosterData_GetDayNumber(d), day);
  }
}

}  // namespace league_date_test
