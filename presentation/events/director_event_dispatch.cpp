#include "presentation/events/director_event_dispatch.h"

#include "gameplay/gametype/core/game_type_current.h"
#include "presentation/events/event_queries.h"
#include "presentation/replay/director_events.h"

namespace director_event_dispatch_local {

DIRECTOR_EVENT_LISTENER* head = nullptr;

}  // namespace director_event_dispatch_local

namespace DED = director_event_dispatch_local;

void Presentation_NotifyDirectorEventListeners() {
  const DIRECTOR_EVENT* newest = Replay_GetNewestEvent();
  if (!newest) return;
  for (DIRECTOR_EVENT_LISTENER* l = DED::head; l; l = l->next)
    if (l->callback) l->callback(Replay_GetPossessionIndex(), newest);
}

void Presentation_PostDirectorEvent(DIRECTOR_EVENT* record) {
  if (!record || Replay_GetPossessionIndex() < 0) return;
  // A replay's game type (kind 5) plays back what was recorded: nothing is
  // posted.
  if (GameType_GetCurrentKind() == 5) return;
  if (!Replay_AppendDirectorEvent(record)) return;
  Presentation_NotifyDirectorEventListeners();
}

void Presentation_PostDirectorEventParts(int32_t id, void* part0, void* part1) {
  DIRECTOR_EVENT e{};
  e.id = id;
  Replay_SetEventPart(&e, 0, part0);
  Replay_SetEventPart(&e, 1, part1);
  Presentation_PostDirectorEvent(&e);
}

void Presentation_AddDirectorEventListener(DIRECTOR_EVENT_LISTENER* listener) {
  if (!listener) return;
  // A listener already on the list stays where it is: linking it again
  // would close the list into a loop.
  for (const DIRECTOR_EVENT_LISTENER* l = DED::head; l; l = l->next)
    if (l == listener) return;
  listener->next = DED::head;
  DED::head = listener;
}

void Presentation_ResetDirectorEvents() {
  DED::head = nullptr;
  Presentation_ClearLineup1();
}
