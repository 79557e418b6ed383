/*
 * Answers the download queries with fixed zeros; the cancel press is the one call that works on
 * live state, testing a slot's input word and then consuming the bit.
 */
#include "online/sync/living_downloads.h"

#include "online/input/controller_slots.h"

namespace living_downloads_local {
constexpr uint32_t kCancelMask = 8;
}  // namespace living_downloads_local

int32_t Online_IsLivingSyncRunning() { return 0; }
void Online_StartLivingSync() {}
int32_t Online_GetDownloadedVersion(const char*, uint32_t* version) {
  if (version) *version = 0;
  return 0;
}
int32_t Online_IsServiceReachable() { return 0; }
int32_t Online_IsDownloadComplete() { return 0; }
int32_t Online_ApplyLiveFeed(SCHEDULE*, const void*, uint32_t) { return 0; }

int32_t Online_TakeCancelPress(int32_t slot) {
  if (!(Online_GetInputWord7(slot, 0) & living_downloads_local::kCancelMask)) return 0;
  // Passes on mask 8 alone: with a word of 0x0C, the 0x04 bit is not part of the request.
  Online_ConsumeInput(slot, 0, living_downloads_local::kCancelMask);
  return 1;
}
