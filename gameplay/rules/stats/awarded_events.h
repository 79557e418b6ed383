// The event scoring's list of awarded events: up to eight entries {event
// record, repeat count, time of the last award} and the entry count.
#pragma once
#include <cstdint>

constexpr int32_t RULES_AWARDED_EVENTS = 8;

struct RULES_AWARDED_ENTRY {
  const void* event;
  int32_t repeats;
  float last_award_time;
};
struct RULES_AWARDED_LIST {
  RULES_AWARDED_ENTRY entries[RULES_AWARDED_EVENTS];
  int32_t count;
};

// 1 with the index of the first entry naming the event (a null entry never
// matches); 0 with index -1 otherwise. A count outside 0..8 is read as the
// nearest of them.
int32_t Rules_FindAwardedEvent(const RULES_AWARDED_LIST* list, const void* event, int32_t* out_index);
