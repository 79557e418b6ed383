#include "platform/time.h"

#include <ctime>
#include <sys/time.h>

uint64_t Platform_QueryPerformanceCounter() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

uint64_t Platform_QueryPerformanceFrequency() { return 1000000000u; }

uint32_t Platform_GetTickCount() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                               static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

namespace platform_time_local {

void Fill(const struct tm& tm, long nanoseconds, PLATFORM_SYSTEMTIME* out) {
  out->year = static_cast<uint16_t>(tm.tm_year + 1900);
  out->month = static_cast<uint16_t>(tm.tm_mon + 1);
  out->day_of_week = static_cast<uint16_t>(tm.tm_wday);
  out->day = static_cast<uint16_t>(tm.tm_mday);
  out->hour = static_cast<uint16_t>(tm.tm_hour);
  out->minute = static_cast<uint16_t>(tm.tm_min);
  out->second = static_cast<uint16_t>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
  out->milliseconds = static_cast<uint16_t>(nanoseconds / 1000000);
}

}  // namespace platform_time_local

void Platform_GetSystemTime(PLATFORM_SYSTEMTIME* out) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm tm;
  gmtime_r(&ts.tv_sec, &tm);
  platform_time_local::Fill(tm, ts.tv_nsec, out);
}

void Platform_GetLocalTime(PLATFORM_SYSTEMTIME* out) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm tm;
  localtime_r(&ts.tv_sec, &tm);
  platform_time_local::Fill(tm, ts.tv_nsec, out);
}

int Platform_GetTimeZoneInformation(PLATFORM_TIME_ZONE* out) {
  tzset();
  time_t now = time(nullptr);
  struct tm tm;
  localtime_r(&now, &tm);
  // `timezone` is the standard offset in seconds west of UTC.
  out->bias = static_cast<int32_t>(timezone / 60);
  out->standard_bias = 0;
  out->daylight_bias = daylight ? static_cast<int32_t>(-tm.tm_gmtoff / 60) - out->bias : 0;
  if (tm.tm_isdst > 0) {
    if (out->daylight_bias == 0) out->daylight_bias = -60;
    return PLATFORM_TIME_ZONE_DAYLIGHT;
  }
  if (!daylight) return PLATFORM_TIME_ZONE_UNKNOWN;
  if (out->daylight_bias == 0) out->daylight_bias = -60;
  return PLATFORM_TIME_ZONE_STANDARD;
}
