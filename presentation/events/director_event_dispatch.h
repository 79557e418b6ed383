// The director events' one way in: a poster's record is stored in the
// history (which stamps it, copies its payload, raises it to the rules and
// feeds the crowd's momentum), then the stored node goes to every listener,
// the most recently registered first. While the history is closed
// (possession index below 0) a post stores nothing and calls nobody.
// Listener nodes belong to whoever registers them and must live until the
// history's clear drops the list. Main thread only; nothing allocated.
#pragma once
#include <cstdint>

struct DIRECTOR_EVENT;

struct DIRECTOR_EVENT_LISTENER {
  // The current possession index and the newest stored node (payload
  // pointers into the history's arenas, never the poster's buffers).
  void (*callback)(int32_t possession, const DIRECTOR_EVENT* newest);
  DIRECTOR_EVENT_LISTENER* next;
};

void Presentation_PostDirectorEvent(DIRECTOR_EVENT* record);
// Pushes the listener at the head of the list.
void Presentation_AddDirectorEventListener(DIRECTOR_EVENT_LISTENER* listener);
// Empties the listener list and the first lineup snapshot; run by the
// history's clear.
void Presentation_ResetDirectorEvents();
// One pass over the listeners with the newest stored node (none: nothing).
void Presentation_NotifyDirectorEventListeners();
// Builds the record {id, parts} and posts it.
void Presentation_PostDirectorEventParts(int32_t id, void* part0, void* part1);
