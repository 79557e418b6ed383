/*
 * Converts a time to one of six zones by adding the zone's fixed offset and then, inside its
 * daylight window, one more hour. The window's ends are worked out for the year in question by
 * stepping through days with the engine's date conversions. Only constant data is shared, so calls
 * may come in any order.
 */
#include "ui/text/zone_time_text.h"

#include "engine/time/datetime.h"

namespace zone_time_text_local {

constexpr int64_t kHour = 3600000;
// Hours are in standard time, because GameText_ToZoneTime compares before adding the daylight
// hour. The end at 1 is therefore 2 o'clock on a daylight clock, and Europe's end at 2 is 3
// o'clock.
constexpr GAMETEXT_ZONE_RULE kNorthStart = {1, 6, 2, 2}, kNorthEnd = {0, 6, 10, 1};
constexpr GAMETEXT_ZONE_RULE kEuropeStart = {2, 6, 2, 2}, kEuropeEnd = {2, 6, 9, 2};

int64_t Day(int32_t year, int32_t month, int32_t day_index, int32_t hour) {
  int64_t t = 0;
  Util_DateToMilliseconds(&t, year, month, day_index, hour, 0, 0, 0, 0);
  return t;
}
int32_t MonthOf(int64_t t) {
  int32_t month = 0;
  Util_MillisecondsToDate(t, nullptr, &month, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  return month;
}

}  // namespace zone_time_text_local
namespace ZTL = zone_time_text_local;

// The row position is the zone number that callers pass, so reordering rows changes what those
// numbers mean.
const GAMETEXT_ZONE_ROW GameText_ZoneTable[GAMETEXT_ZONE_COUNT] = {
    {0x03B076F2u, -8, 0, 1, ZTL::kNorthStart, ZTL::kNorthEnd},
    {0x21618C38u, -7, 0, 1, ZTL::kNorthStart, ZTL::kNorthEnd},
    {0x48823A68u, -6, 0, 1, ZTL::kNorthStart, ZTL::kNorthEnd},
    {0x990AF964u, -5, 0, 1, ZTL::kNorthStart, ZTL::kNorthEnd},
    {0x42E8E2E3u, 1, 0, 1, ZTL::kEuropeStart, ZTL::kEuropeEnd},
    {0x8EB33290u, 9, 0, 0, {}, {}},
};

uint32_t GameText_GetZoneName(int32_t zone) {
  return zone >= 0 && zone < GAMETEXT_ZONE_COUNT ? GameText_ZoneTable[zone].name : 0u;
}

void GameText_GetRuleInstant(int64_t* out, int32_t year, int32_t occurrence, int32_t weekday, int32_t month,
                             int32_t hour) {
  if (!out) return;
  *out = 0;
  if (occurrence < 0 || occurrence > 2) return;
  int32_t day = 0;
  for (;; ++day) {
    // A weekday in 0..6 turns up within the first seven days; the bound ends the search for any
    // other value, leaving the result 0.
    if (day > 36) return;
    if (Util_WeekdayOfTime(ZTL::Day(year, month, day, 0)) == weekday) break;
  }
  if (occurrence == 1) day += 7;
  if (occurrence == 2) {
    int32_t weeks = 0;
    // Relies on day indices past the month's end running into the next month. In a 31-day month
    // whose first Sunday is index 2, the steps reach 30 and stop, as 37 falls in the next month.
    while (ZTL::MonthOf(ZTL::Day(year, month, day + 7, 0)) == ZTL::MonthOf(ZTL::Day(year, month, 0, 0))) {
      if (++weeks > 8) return;
      day += 7;
    }
  }
  *out = ZTL::Day(year, month, day, hour);
}

void GameText_ToZoneTime(int64_t* out, int32_t zone, int64_t time) {
  if (!out) return;
  *out = time;
  if (zone < 0 || zone >= GAMETEXT_ZONE_COUNT) return;
  const GAMETEXT_ZONE_ROW& z = GameText_ZoneTable[zone];
  // The minutes take the sign of the hours: -3 hours with 30 minutes would be -210, not -150.
  const int64_t minutes = z.hours >= 0 ? z.hours * 60 + z.minutes : z.hours * 60 - z.minutes;
  int64_t local = time + minutes * 60000;
  if (z.daylight) {
    int32_t year = 0;
    // The year comes from the shifted time, which near New Year can differ from the year of the
    // time passed in.
    Util_MillisecondsToDate(local, &year, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    int64_t start = 0, end = 0;
    GameText_GetRuleInstant(&start, year, z.start.occurrence, z.start.weekday, z.start.month, z.start.hour);
    GameText_GetRuleInstant(&end, year, z.end.occurrence, z.end.weekday, z.end.month, z.end.hour);
    // The start is included and the end is not. A window has to lie within one calendar year,
    // since a start later than the end never matches.
    if (start <= local && local < end) local += ZTL::kHour;
  }
  *out = local;
}

int32_t GameText_GetMatchConstant() { return 40; }
