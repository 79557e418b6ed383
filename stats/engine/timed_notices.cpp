#include "stats/engine/timed_notices.h"

int32_t Stats_IsTimedNoticeListEnabled() { return 0; }

int32_t Stats_PostTimedNotice(uint8_t, uint8_t, uint8_t, void*, uint8_t, uint8_t, float, uint8_t, int32_t) {
  return 0;
}

int32_t Stats_ExpireTimedNotices(int32_t time, const void*, int32_t) { return time; }
