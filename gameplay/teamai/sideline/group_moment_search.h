// The team AI's side of group moments: the candidate search that fills a
// moment record with the players who would take part, and the costs the
// animation requests compare against their limits. The search around a
// point and the request with a limit are the touchline interactions of the
// sideline coach (sideline_coach.h: the cost over the touchline candidates,
// the request with its record, limit and duration). The plain search has no
// moment rows before animation content brings them: the record is left
// cleared (group size 0) and its cost is TEAMAI_NO_GROUP_COST, which every
// limit refuses. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t TEAMAI_GROUP_MEMBERS = 5;
constexpr float TEAMAI_NO_GROUP_COST = 3.4028235e38f;
// The default cost limit of TeamAI_RequestGroupMomentFor.
constexpr float TEAMAI_GROUP_COST_LIMIT = 300.0f;

// What a search found: the participants (the asking actor first), their
// count and the candidate's score.
struct TEAMAI_GROUP_CANDIDATE {
  GAME_ACTOR* members[TEAMAI_GROUP_MEMBERS];
  int32_t group_size;
  float score;
};

// Clears the record and searches the moments open to the actor (a: the
// kind of moment asked for).
void TeamAI_ResetGroupMomentSearch(GAME_ACTOR* actor, int32_t a, TEAMAI_GROUP_CANDIDATE* candidate);
// The cost of the found candidate (lower is better); TEAMAI_NO_GROUP_COST
// for a record without a group.
float TeamAI_CostGroupMoment(const TEAMAI_GROUP_CANDIDATE* candidate);
// The search and cost around a point.
float TeamAI_CostGroupMomentAt(GAME_ACTOR* actor, const float point[4], int32_t mode,
                               TEAMAI_GROUP_CANDIDATE* candidate);
// A search for the actor with a cost limit (a negative limit:
// TEAMAI_GROUP_COST_LIMIT), the mode as the search's extra value and the
// touchline request kind; 1 when a moment started.
int32_t TeamAI_RequestGroupMomentFor(GAME_ACTOR* actor, GAME_ACTOR* partner, float limit, float duration,
                                     int32_t mode, int32_t kind);
