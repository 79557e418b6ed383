/*
 * Keeps a running count and the latest player pair in shared variables; each post overwrites the
 * previous pair.
 */
#include "presentation/flow/substitution_events.h"

namespace substitution_events_local {
int32_t count = 0;
PLAYERDATA* last_in = nullptr;
PLAYERDATA* last_out = nullptr;
}  // namespace substitution_events_local

namespace SEL = substitution_events_local;

void Presentation_PostSinglePlayerSubstitutionEvent(PLAYERDATA* incoming, PLAYERDATA* outgoing) {
  ++SEL::count;
  SEL::last_in = incoming;
  SEL::last_out = outgoing;
}

int32_t Presentation_GetSubstitutionEventCount() { return SEL::count; }

void Presentation_GetLastSubstitutionEvent(PLAYERDATA** incoming, PLAYERDATA** outgoing) {
  // Either argument may be null when the caller wants only the other half of the pair.
  if (incoming) *incoming = SEL::last_in;
  if (outgoing) *outgoing = SEL::last_out;
}

void Presentation_ResetSubstitutionEvents() {
  SEL::count = 0;
  SEL::last_in = SEL::last_out = nullptr;
}
