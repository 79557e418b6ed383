// The six fixed time zones of the game's schedule texts, with their
// daylight-saving rules, and the local time of a service time in one of
// them. Constant data; any thread.
#pragma once
#include <cstdint>

constexpr int32_t GAMETEXT_ZONE_COUNT = 6;

// A daylight-saving rule: occurrence 0 first, 1 second, 2 last of the
// weekday (Monday 0) in the month (0..11), at the hour.
struct GAMETEXT_ZONE_RULE {
  int32_t occurrence, weekday, month, hour;
};
struct GAMETEXT_ZONE_ROW {
  uint32_t name;
  int16_t hours;
  uint16_t minutes;
  int32_t daylight;
  GAMETEXT_ZONE_RULE start, end;
};
extern const GAMETEXT_ZONE_ROW GameText_ZoneTable[GAMETEXT_ZONE_COUNT];

// 0 for a zone outside 0..5.
uint32_t GameText_GetZoneName(int32_t zone);
// The time (KZDATETIME milliseconds) in the zone: its offset, and an hour
// more from its rule's start instant of the year up to its end instant.
// A zone outside 0..5 leaves the time as it is.
void GameText_ToZoneTime(int64_t* out, int32_t zone, int64_t time);
// When the rule fires in the year; 0 for an occurrence other than 0..2.
void GameText_GetRuleInstant(int64_t* out, int32_t year, int32_t occurrence, int32_t weekday, int32_t month,
                             int32_t hour);
// The match constant the schedule screens read: 40.
int32_t GameText_GetMatchConstant();
