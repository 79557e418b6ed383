/*
 * Keeps one file-wide text handler and moves it in and out of the game's parameter list, with a
 * flag guarding both directions.
 */
#include "presentation/arena/timeline_handler.h"

#include "ui/text/game_text_parameters.h"

namespace timeline_handler_local {
TIMELINE_PARAMETER_HANDLER handler;
}  // namespace timeline_handler_local

intptr_t TIMELINE_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER*, const char16_t**) {
  return 0;
}

TIMELINE_PARAMETER_HANDLER* Arena_GetTimelineHandler() { return &timeline_handler_local::handler; }

void Arena_LinkTimelineTexts(const void* record) {
  TIMELINE_PARAMETER_HANDLER& h = timeline_handler_local::handler;
  h.record = record;
  // The flag stops a second call from inserting a handler that is already in the list.
  if (!h.linked) h.LinkFront(GameText_GetParameterList());
  h.linked = 1;
}

void Arena_UnlinkTimelineTexts() {
  TIMELINE_PARAMETER_HANDLER& h = timeline_handler_local::handler;
  if (h.linked != 1) return;
  h.Unlink();
  h.linked = 0;
}
