// An online user's texts: the name, the level, the statistics of each
// position played and of the whole record. Each takes (pipe, cell of the
// record, the token text). Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

class KZSTRINGBUFFER;

constexpr int32_t ONLINE_STATS_RECORD_BYTES = 192;
// Both statistics records start with a validity word (1: holds data) and
// keep 64-bit counters.
struct ONLINE_POSITION_STATS {
  uint8_t bytes[ONLINE_STATS_RECORD_BYTES];
};
struct ONLINE_USER_STATS_RECORD {
  uint8_t bytes[ONLINE_STATS_RECORD_BYTES];
};
struct ONLINE_USER_STATS {
  char16_t name[44];  // terminated
  int32_t level_points;  // +88
  int32_t reserved;
  ONLINE_POSITION_STATS positions[6];  // +96
  ONLINE_USER_STATS_RECORD user;       // +1248
};
static_assert(offsetof(ONLINE_USER_STATS, positions) == 96 && offsetof(ONLINE_USER_STATS, user) == 1248,
              "online user record");

// What the statistics ask of the online services and the online screens
// above this area: computed statistics by number, the level of a points
// count and its text. A null entry reads 0.
struct GAMETEXT_ONLINE_STATS_SERVICES {
  float (*OnlineStats_GetUserStat)(const ONLINE_USER_STATS_RECORD* record, int32_t number);
  float (*OnlineStats_GetPositionStat)(const ONLINE_POSITION_STATS* record, int32_t number);
  int32_t (*OnlineStats_GetLevelOfPoints)(int32_t points);
  uint32_t (*level_text)(int32_t level);
};
void GameText_SetOnlineStatsServices(const GAMETEXT_ONLINE_STATS_SERVICES* services);
const GAMETEXT_ONLINE_STATS_SERVICES* GameText_GetOnlineStatsServices();

void GameText_ExpandOnlineUserToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// A record whose validity word is not 1 writes the no-value text only.
void GameText_ExpandUserStatsToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void GameText_ExpandPositionStatsToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
