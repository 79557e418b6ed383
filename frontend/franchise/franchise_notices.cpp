/*
 * Holds waiting notices in a ring buffer and copies the one taken into a separate array, so its
 * slot can be refilled while the texts are still shown.
 */
#include "frontend/franchise/franchise_notices.h"

namespace franchise_notices_local {

uint32_t queue[FRANCHISE_NOTICE_QUEUE][FRANCHISE_NOTICE_TEXTS] = {};
int32_t first = 0;
int32_t count = 0;
uint32_t shown[FRANCHISE_NOTICE_TEXTS] = {};

}  // namespace franchise_notices_local

namespace FNL = franchise_notices_local;

int32_t FranchiseMenu_QueueNotice(const uint32_t texts[FRANCHISE_NOTICE_TEXTS]) {
  if (!texts || FNL::count >= FRANCHISE_NOTICE_QUEUE) return 0;
  // With first 14 and count 3 the new notice goes to slot 17 % 16 = 1.
  uint32_t* slot = FNL::queue[(FNL::first + FNL::count) % FRANCHISE_NOTICE_QUEUE];
  for (int32_t i = 0; i < FRANCHISE_NOTICE_TEXTS; ++i) slot[i] = texts[i];
  ++FNL::count;
  return 1;
}

int32_t FranchiseMenu_TakeQueuedNotice() {
  if (FNL::count == 0) return 0;
  for (int32_t i = 0; i < FRANCHISE_NOTICE_TEXTS; ++i) FNL::shown[i] = FNL::queue[FNL::first][i];
  FNL::first = (FNL::first + 1) % FRANCHISE_NOTICE_QUEUE;
  --FNL::count;
  return 1;
}

int32_t FranchiseMenu_CountQueuedNotices() { return FNL::count; }

const uint32_t* FranchiseMenu_GetNoticeTexts() { return FNL::shown; }

void FranchiseMenu_ClearNotices() {
  // Old texts stay in the ring but cannot be taken while count is 0.
  FNL::first = FNL::count = 0;
  for (uint32_t& t : FNL::shown) t = 0;
}
