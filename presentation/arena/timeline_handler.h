// The career timeline's text parameter handler: the timeline screen links
// it with its timeline record, and leaving a screen of the main process
// unlinks it. The timeline's token vocabulary is not there yet: a linked
// handler's tokens write nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

constexpr uint32_t ARENA_TIMELINE_NAMESPACE = 0x80cd5a2au;

class TIMELINE_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  TIMELINE_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(ARENA_TIMELINE_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
  const void* record = nullptr;
  uint32_t linked = 0;
};

TIMELINE_PARAMETER_HANDLER* Arena_GetTimelineHandler();
// Into the game's handler ring with the record (already linked: the record
// is replaced).
void Arena_LinkTimelineTexts(const void* record);
// Out of the ring when its linked flag is set; the flag is cleared.
void Arena_UnlinkTimelineTexts();
