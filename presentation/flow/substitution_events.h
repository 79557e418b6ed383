// The presentation flow's substitution events. No director listens yet:
// a posted event is counted and its pair kept as the last one, so the flow
// that comes later (and tests) can read what was announced. Main thread.
#pragma once
#include <cstdint>

struct PLAYERDATA;

void Presentation_PostSinglePlayerSubstitutionEvent(PLAYERDATA* incoming, PLAYERDATA* outgoing);
int32_t Presentation_GetSubstitutionEventCount();
// The last posted pair; null and null before any.
void Presentation_GetLastSubstitutionEvent(PLAYERDATA** incoming, PLAYERDATA** outgoing);
void Presentation_ResetSubstitutionEvents();
