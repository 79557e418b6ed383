#include <gtest/gtest.h>

#include "engine/time/datetime.h"
#include "ui/text/zone_time_text.h"

namespace zone_time_text_test {
namespace {

int64_t At(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute = 0) {
  int64_t t = 0;
  Util_DateToMilliseconds(&t, year, month, day - 1, hour, minute, 0, 0, 0);
  return t;
}

TEST(ZoneTime, ZonesShiftByTheirOffsetAndAnHourInTheirSummer) {
  struct CASE {
    int32_t zone;
    int64_t utc, local;
  } cases[] = {
      {3, At(2027, 6, 15, 5, 30), At(2027, 6, 15, 1, 30)},  // July: -5 and the daylight hour
      {3, At(2027, 0, 15, 5, 30), At(2027, 0, 15, 0, 30)},  // January: -5 alone
      {0, At(2027, 6, 1, 12), At(2027, 6, 1, 5)},
      {5, At(2027, 6, 1, 12), At(2027, 6, 1, 21)},  // no daylight saving
      // The European zone switches on March's last Sunday (the 28th in
      // 2027), not its first (the 7th).
      {4, At(2027, 2, 20, 12), At(2027, 2, 20, 13)},
      {4, At(2027, 2, 28, 0, 30), At(2027, 2, 28, 1, 30)},  // 01:30 local: before 02:00
      {4, At(2027, 2, 28, 1), At(2027, 2, 28, 3)},          // 02:00 local: the switch
      // October's last Sunday (the 31st) ends it at 02:00 standard time.
      {4, At(2027, 9, 31, 0), At(2027, 9, 31, 2)},
      {4, At(2027, 9, 31, 1), At(2027, 9, 31, 2)},
      {6, At(2027, 6, 1, 12), At(2027, 6, 1, 12)},          // no such zone
  };
  for (const CASE& c : cases) {
    int64_t out = 0;
    GameText_ToZoneTime(&out, c.zone, c.utc);
    EXPECT_EQ((out - c.local) / 60000, 0) << "zone " << c.zone << " at " << c.utc;
  }
}

TEST(ZoneTime, RuleInstantsByOccurrence) {
  struct CASE {
    int32_t occurrence, month;
    int64_t at;
  } cases[] = {
      {0, 2, At(2027, 2, 7, 2)},  {1, 2, At(2027, 2, 14, 2)}, {2, 2, At(2027, 2, 28, 2)},
      {0, 10, At(2027, 10, 7, 2)}, {2, 4, At(2027, 4, 30, 2)},  // May 2027 ends on a Sunday
      {3, 2, 0},
  };
  for (const CASE& c : cases) {
    int64_t out = -1;
    GameText_GetRuleInstant(&out, 2027, c.occurrence, 6, c.month, 2);
    EXPECT_EQ(out, c.at) << c.occurrence << " " << c.month;
  }
  EXPECT_EQ(GameText_GetZoneName(3), 0x990AF964u);
  EXPECT_EQ(GameText_GetZoneName(6), 0u);
}

}  // namespace
}  // namespace zone_time_text_test
