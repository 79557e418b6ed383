// The team AI's announcement of the substitutions the actor core has
// filed: the leaving player's on-court actor and the entering player's
// bench actor hear their substitution events (22 and 23), so that the
// substitute can walk to the scorer's table. The team AI keeps no box
// counters and no pending on-court change record yet, so the hooks it
// runs first have nothing to refresh. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct ACTOR_SUBSTITUTION_REPORT;

constexpr int32_t TEAMAI_EVENT_LEAVING = 22;
constexpr int32_t TEAMAI_EVENT_ENTERING = 23;

// The team's current substitution pair: the on-court actor of the last
// announced entry and the bench actor coming in for him (either may be
// null); 1 when the team has one. Cleared with the team AI's game start.
int32_t TeamAI_GetSubstitutionPair(const TEAM_GAME_RECORD* team, GAME_ACTOR** leaving, GAME_ACTOR** entering);
void TeamAI_ResetSubstitutionPairs();

// The first count entries are announced; entries without both players
// are passed over, and in game state 8 no event is raised.
void TeamAI_AnnounceSubstitutions(TEAM_GAME_RECORD* team, int32_t count, const ACTOR_SUBSTITUTION_REPORT* entries);

// The trace (null or null entries: off) hears each announcement as it
// arrives and each event it raises.
struct TEAMAI_ANNOUNCE_TRACE {
  void (*announced)(const TEAM_GAME_RECORD* team, int32_t count, const ACTOR_SUBSTITUTION_REPORT* entries);
  void (*event)(const GAME_ACTOR* actor, int32_t event);
};
void TeamAI_SetAnnounceTrace(const TEAMAI_ANNOUNCE_TRACE* trace);
