// A court in which one team-mate of the holder, when named, is open and
// nobody else is: the opponent of each other team-mate's court slot stands
// on that team-mate's spot (a pass to him is covered), the named one's far
// back. The holder's own opponent is left where he is. Each test file keeps
// its own copy of the named mate (inline state, reset by the test).
#pragma once
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/team_game_record.h"

namespace open_mate_evaluation {

inline GAME_ACTOR*& Mate() {
  static GAME_ACTOR* mate = nullptr;
  return mate;
}

// Call before each decision or frame that should see the named mate open.
inline void PlaceGuards(const GAME_ACTOR* holder) {
  if (!holder || !holder->team || !holder->team->opponent) return;
  for (GAME_ACTOR* m = holder->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == holder || !m->physics) continue;
    const int32_t slot = Actor_GetCourtSlot(m);
    for (GAME_ACTOR* o = holder->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
      if (Actor_GetCourtSlot(o) != slot || !o->physics) continue;
      o->physics->position[0] = m->physics->position[0];
      o->physics->position[2] = m == Mate() ? m->physics->position[2] - 2000.0f : m->physics->position[2];
      o->physics->velocity[0] = o->physics->velocity[2] = 0.0f;
    }
  }
}

}  // namespace open_mate_evaluation
