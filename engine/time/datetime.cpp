#include "engine/time/datetime.h"

namespace datetime_local {

inline int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

inline int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Products and sums that may leave the 64-bit range wrap (defined behaviour)
// rather than trap; only absurd dates get there.
inline int64_t WrapMul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

inline int64_t WrapAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

// The epoch is at noon: half a day separates it from midnight.
constexpr int64_t kHalfDay = KZDATETIME_MS_PER_DAY / 2;

}  // namespace datetime_local

int64_t Util_DayNumberFromDate(int32_t month_index, int64_t year, int32_t day_index) {
  using namespace datetime_local;
  // Count from a March-based year so that the leap day ends the year.
  const int64_t a = FloorDiv(13 - static_cast<int64_t>(month_index), 12);
  const int64_t y = WrapAdd(WrapAdd(year, -a), 4800);
  const int64_t m = static_cast<int64_t>(month_index) + 1 + 12 * a - 3;
  int64_t day = static_cast<int64_t>(day_index) + 1 + FloorDiv(153 * m + 2, 5);
  day = WrapAdd(day, WrapMul(365, y));
  day = WrapAdd(day, FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400));
  return WrapAdd(day, -32045);
}

void Util_DateFromDayNumber(int64_t day_number, int64_t* year, int32_t* month_index,
                            int32_t* day_index) {
  using namespace datetime_local;
  const int64_t c = WrapAdd(day_number, 32044);
  const int64_t q400 = FloorDiv(c, 146097);
  int64_t r = c - 146097 * q400;
  int64_t centuries = r / 36524;
  if (centuries > 3) centuries = 3;  // the last day of a 400-year cycle
  r -= 36524 * centuries;
  const int64_t q4 = r / 1461;
  r -= 1461 * q4;
  int64_t years = r / 365;
  if (years > 3) years = 3;  // the leap day of a 4-year cycle
  r -= 365 * years;
  // r is the day within a year that starts on 1 March.
  const int64_t z = (5 * r + 308) / 153;
  if (day_index) *day_index = static_cast<int32_t>(r - (153 * (z + 2)) / 5 + 122);
  if (month_index) *month_index = static_cast<int32_t>(z % 12);
  if (year)
    *year = WrapAdd(WrapMul(400, q400), 100 * centuries + 4 * q4 + years + z / 12 - 4800);
}

void Util_DateToMilliseconds(KZDATETIME* out, int32_t year, int32_t month_index,
                             int32_t day_index, int32_t hour, int32_t minute, int32_t second,
                             int32_t millisecond, int32_t offset_minutes) {
  using namespace datetime_local;
  if (!out) return;
  const int64_t day = Util_DayNumberFromDate(month_index, year, day_index);
  int64_t v = WrapMul(day, KZDATETIME_MS_PER_DAY);
  v = WrapAdd(v, static_cast<int64_t>(hour) * 3600000);
  v = WrapAdd(v, static_cast<int64_t>(minute) * 60000);
  v = WrapAdd(v, static_cast<int64_t>(second) * 1000);
  v = WrapAdd(v, millisecond);
  v = WrapAdd(v, static_cast<int64_t>(offset_minutes) * 60000);
  *out = WrapAdd(v, -kHalfDay);
}

void Util_MillisecondsToDate(KZDATETIME value, int32_t* year, int32_t* month_index,
                             int32_t* day_index, int32_t* hour, int32_t* minute,
                             int32_t* second, int32_t* millisecond, int32_t* weekday) {
  using namespace datetime_local;
  // Shift to midnight so that whole days split off with one floor division.
  const int64_t v = WrapAdd(value, kHalfDay);
  const int64_t day = FloorDiv(v, KZDATETIME_MS_PER_DAY);
  const int64_t ms = v - day * KZDATETIME_MS_PER_DAY;
  if (millisecond) *millisecond = static_cast<int32_t>(ms % 1000);
  if (second) *second = static_cast<int32_t>((ms / 1000) % 60);
  if (minute) *minute = static_cast<int32_t>((ms / 60000) % 60);
  if (hour) *hour = static_cast<int32_t>((ms / 3600000) % 24);
  if (weekday) *weekday = static_cast<int32_t>(FloorMod(day, 7));
  if (year || month_index || day_index) {
    // A 64-bit millisecond count spans under 300 million years.
    int64_t y = 0;
    Util_DateFromDayNumber(day, &y, month_index, day_index);
    if (year) *year = static_cast<int32_t>(y);
  }
}

int32_t Util_WeekdayOfTime(KZDATETIME value) {
  using namespace datetime_local;
  const int64_t day = FloorDiv(WrapAdd(value, kHalfDay), KZDATETIME_MS_PER_DAY);
  return static_cast<int32_t>(FloorMod(day, 7));
}

void Util_SetTime(KZDATETIME* value, uint32_t low_word, uint32_t high_word) {
  if (value)
    *value = static_cast<int64_t>((static_cast<uint64_t>(high_word) << 32) | low_word);
}

void Util_TimeFromSeconds(KZDATETIME* value, int64_t seconds) {
  if (value) *value = datetime_local::WrapMul(seconds, 1000);
}

int64_t Util_TimeToSeconds(KZDATETIME value) { return value / 1000; }

void Util_AddSeconds(KZDATETIME* value, float seconds) {
  if (!value) return;
  const double ms = static_cast<double>(seconds) * 1000.0;
  // NaN adds nothing; beyond the 64-bit range the step saturates.
  if (!(ms == ms)) return;
  int64_t step;
  if (ms >= 9.2233720368547758e18)
    step = INT64_MAX;
  else if (ms <= -9.2233720368547758e18)
    step = INT64_MIN;
  else
    step = static_cast<int64_t>(ms);
  *value = datetime_local::WrapAdd(*value, step);
}
