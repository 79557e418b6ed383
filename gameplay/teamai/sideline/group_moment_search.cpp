#include "gameplay/teamai/sideline/group_moment_search.h"

#include "gameplay/teamai/sideline/sideline_coach.h"

#include <cstring>

void TeamAI_ResetGroupMomentSearch(GAME_ACTOR*, int32_t, TEAMAI_GROUP_CANDIDATE* candidate) {
  if (candidate) std::memset(static_cast<void*>(candidate), 0, sizeof(*candidate));
}

float TeamAI_CostGroupMoment(const TEAMAI_GROUP_CANDIDATE* candidate) {
  // Without moment rows no search fills a group, so only an empty record
  // can reach here; a filled one has no row to be costed by either.
  (void)candidate;
  return TEAMAI_NO_GROUP_COST;
}

float TeamAI_CostGroupMomentAt(GAME_ACTOR* actor, const float* point, int32_t mode, TEAMAI_GROUP_CANDIDATE* candidate) {
  return TeamAI_GetTouchlineInteractionCost(actor, point, mode, candidate);
}

int32_t TeamAI_RequestGroupMomentFor(GAME_ACTOR* actor, GAME_ACTOR*, float limit, float duration, int32_t mode,
                                     int32_t kind) {
  return TeamAI_RequestTouchlineInteraction(actor, limit, duration, mode, kind);
}
