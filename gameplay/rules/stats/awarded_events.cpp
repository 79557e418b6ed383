/*
 * Searches the awarded list from the front for an event's record by address, stopping at the first
 * match.
 */
#include "gameplay/rules/stats/awarded_events.h"

#include <algorithm>

int32_t Rules_FindAwardedEvent(const RULES_AWARDED_LIST* list, const void* event, int32_t* out_index) {
  int32_t found = -1;
  // A null list counts as empty.
  const int32_t n = list ? std::clamp(list->count, 0, RULES_AWARDED_EVENTS) : 0;
  for (int32_t i = 0; i < n && found < 0; ++i)
    if (list->entries[i].event && list->entries[i].event == event) found = i;
  if (out_index) *out_index = found;
  return found >= 0 ? 1 : 0;
}
