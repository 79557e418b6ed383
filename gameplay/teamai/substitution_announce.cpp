#include "gameplay/teamai/substitution_announce.h"

#include "gameplay/actors/court_substitutions.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/team_game_record.h"

namespace substitution_announce_local {
TEAMAI_ANNOUNCE_TRACE trace{};
struct PAIR {
  GAME_ACTOR* leaving;
  GAME_ACTOR* entering;
};
PAIR pairs[2] = {};

bool OnCourt(const PLAYERDATA* player) {
  const PLAYER_GAME_STATE* s = Player_GetGameState(player);
  return s && (s->game_flags & PLAYER_GAME_ON_COURT);
}

GAME_ACTOR* FindCarrier(GAME_ACTOR* first, const PLAYERDATA* player) {
  for (GAME_ACTOR* a = first; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetPlayerRow(a) == player) return a;
  return nullptr;
}

void Raise(GAME_ACTOR* actor, int32_t event) {
  if (!actor) return;
  if (trace.event) trace.event(actor, event);
  Player_DispatchEventHook(actor, event, 0);
}
}  // namespace substitution_announce_local

namespace SAL = substitution_announce_local;

void TeamAI_SetAnnounceTrace(const TEAMAI_ANNOUNCE_TRACE* trace) { SAL::trace = trace ? *trace : TEAMAI_ANNOUNCE_TRACE{}; }

void TeamAI_AnnounceSubstitutions(TEAM_GAME_RECORD* team, int32_t count, const ACTOR_SUBSTITUTION_REPORT* entries) {
  if (SAL::trace.announced) SAL::trace.announced(team, count, entries);
  if (!team || !entries || GameType_GetCurrentStateId() == 8) return;
  for (int32_t i = 0; i < count; ++i) {
    const ACTOR_SUBSTITUTION_REPORT& e = entries[i];
    if (!e.outgoing || !e.incoming) continue;
    // A trade of court slots between two players on the floor sends nobody
    // to the table.
    GAME_ACTOR* leaving = SAL::FindCarrier(team->first_player, e.outgoing);
    GAME_ACTOR* entering = SAL::FindCarrier(team->first_bench, e.incoming);
    // The pair is kept before the events: the entering player's handler
    // reads it.
    if (team->side_index == 0 || team->side_index == 1) SAL::pairs[team->side_index] = {leaving, entering};
    if (!SAL::OnCourt(e.outgoing) || !SAL::OnCourt(e.incoming)) SAL::Raise(leaving, TEAMAI_EVENT_LEAVING);
    SAL::Raise(entering, TEAMAI_EVENT_ENTERING);
  }
}

int32_t TeamAI_GetSubstitutionPair(const TEAM_GAME_RECORD* team, GAME_ACTOR** leaving, GAME_ACTOR** entering) {
  if (!team || (team->side_index != 0 && team->side_index != 1)) return 0;
  const SAL::PAIR& p = SAL::pairs[team->side_index];
  if (leaving) *leaving = p.leaving;
  if (entering) *entering = p.entering;
  return p.leaving || p.entering ? 1 : 0;
}

void TeamAI_ResetSubstitutionPairs() {
  for (SAL::PAIR& p : SAL::pairs) p = SAL::PAIR{};
}
