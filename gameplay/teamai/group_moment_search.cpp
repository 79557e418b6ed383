#include "gameplay/teamai/group_moment_search.h"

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

float TeamAI_CostGroupMomentAt(GAME_ACTOR* actor, const float*, int32_t mode, TEAMAI_GROUP_CANDIDATE* candidate) {
  TeamAI_ResetGroupMomentSearch(actor, mode, candidate);
  return TeamAI_CostGroupMoment(candidate);
}

int32_t TeamAI_RequestGroupMomentFor(GAME_ACTOR* actor, GAME_ACTOR*, float, float, int32_t mode, int32_t) {
  // The search finds no group, so no moment starts whatever the limit.
  TEAMAI_GROUP_CANDIDATE c;
  TeamAI_CostGroupMomentAt(actor, nullptr, mode, &c);
  return 0;
}
