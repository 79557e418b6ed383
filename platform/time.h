// Clocks, system time and time zone in place of the Win32 time calls.
#pragma once
#include <cstdint>

// Monotonic high-resolution counter and its ticks per second.
uint64_t Platform_QueryPerformanceCounter();
uint64_t Platform_QueryPerformanceFrequency();
// Milliseconds since an arbitrary start, wrapping at 2^32 like GetTickCount.
uint32_t Platform_GetTickCount();

// Calendar fields as the Win32 record keeps them: month 1..12, day 1..31,
// day of week 0..6 with Sunday 0.
struct PLATFORM_SYSTEMTIME {
  uint16_t year;
  uint16_t month;
  uint16_t day_of_week;
  uint16_t day;
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
  uint16_t milliseconds;
};
static_assert(sizeof(PLATFORM_SYSTEMTIME) == 16, "SYSTEMTIME layout");

void Platform_GetSystemTime(PLATFORM_SYSTEMTIME* out);  // UTC
void Platform_GetLocalTime(PLATFORM_SYSTEMTIME* out);

enum PLATFORM_TIME_ZONE_STATE {
  PLATFORM_TIME_ZONE_UNKNOWN = 0,
  PLATFORM_TIME_ZONE_STANDARD = 1,
  PLATFORM_TIME_ZONE_DAYLIGHT = 2,
};

// Biases in minutes with the Win32 sign: UTC = local time + bias.
struct PLATFORM_TIME_ZONE {
  int32_t bias;
  int32_t standard_bias;
  int32_t daylight_bias;
};

// Returns one of PLATFORM_TIME_ZONE_STATE.
int Platform_GetTimeZoneInformation(PLATFORM_TIME_ZONE* out);
