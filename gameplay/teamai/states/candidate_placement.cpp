#include "gameplay/teamai/states/candidate_placement.h"

#include "gameplay/teamai/states/group_fitting.h"

namespace candidate_placement_local {
TEAMAI_CANDIDATE_PLACEMENT placement = {};
}  // namespace candidate_placement_local

namespace CPL = candidate_placement_local;

void TeamAI_SetCandidatePlacement(const TEAMAI_CANDIDATE_PLACEMENT* placement) {
  CPL::placement = placement ? *placement : TEAMAI_CANDIDATE_PLACEMENT{};
}
const TEAMAI_CANDIDATE_PLACEMENT& TeamAI_GetCandidatePlacement() { return CPL::placement; }

float MultiAnim_ScoreCandidate(int32_t participant_count, GAME_ACTOR* actor, int32_t situation_flag,
                               MULTI_ANIM_MATCH* match) {
  if (CPL::placement.score_candidate) return CPL::placement.score_candidate(participant_count, actor, situation_flag, match);
  if (!match) return MULTI_ANIM_NO_SCORE;
  match->list.count = participant_count;
  return TeamAI_FindCheapestGroupFit(actor, match);
}

int32_t MultiAnim_CanParticipantsTake(MULTI_ANIM_MATCH* match, GAME_ACTOR* actor) {
  return CPL::placement.can_participants_take ? CPL::placement.can_participants_take(match, actor)
                                              : TeamAI_CheckGroupParticipants(match, actor);
}

int32_t MultiAnim_AlignParticipants(MULTI_ANIM_MATCH* match) {
  if (CPL::placement.align_participants) return CPL::placement.align_participants(match);
  if (!match) return 0;
  match->list.resource = TeamAI_GetGroupChannels(match->candidate, match->mirrored);
  return TeamAI_AlignGroup(match, nullptr);
}

int32_t MultiAnim_AlignParticipantsFacing(MULTI_ANIM_MATCH* match) {
  return CPL::placement.align_participants_facing ? CPL::placement.align_participants_facing(match) : 0;
}

float MultiAnim_GetPlacementCost(MULTI_ANIM_MATCH* match, float first, float second) {
  return CPL::placement.placement_cost ? CPL::placement.placement_cost(match, first, second)
                                       : TeamAI_GetGroupFitCost(match, first, second);
}
