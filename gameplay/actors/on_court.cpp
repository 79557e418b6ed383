#include "gameplay/actors/on_court.h"

namespace on_court_local {
GAME_ACTOR* head = nullptr;
}  // namespace on_court_local

GAME_ACTOR* Actor_GetFirstOnCourt() { return on_court_local::head; }
GAME_ACTOR* Actor_GetNextOnCourt(const GAME_ACTOR* actor) { return actor ? actor->next : nullptr; }
ACTOR_CONTROLLER* Actor_GetController(const GAME_ACTOR* actor) { return actor ? actor->controller : nullptr; }

void Actor_AddToCourt(GAME_ACTOR* actor) {
  if (!actor) return;
  GAME_ACTOR** link = &on_court_local::head;
  for (; *link; link = &(*link)->next)
    if (*link == actor) return;
  actor->next = nullptr;
  *link = actor;
}

void Actor_RemoveFromCourt(GAME_ACTOR* actor) {
  for (GAME_ACTOR** link = &on_court_local::head; *link; link = &(*link)->next) {
    if (*link != actor) continue;
    *link = actor->next;
    actor->next = nullptr;
    return;
  }
}

void Actor_ClearCourt() {
  while (on_court_local::head) Actor_RemoveFromCourt(on_court_local::head);
}

// No match state enables takeover and no clock runs yet.
int32_t Actor_IsTakeoverEnabled() { return 0; }
float Actor_GetClockTimeLeft() { return 0.0f; }
