// What the multi-actor candidate searches ask of the team AI: the score of
// a candidate as a whole, whether the bound participants can take a match,
// their alignment to it (plain or facing) and the placement cost. Unless
// other answers are installed (TeamAI_SetCandidatePlacement; null restores
// the defaults), they are the group fitting's (group_fitting.h): the
// cheapest fit of the candidate, the participant checks, the alignment and
// the fit cost. The facing alignment has no default: none aligns.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/clips/multi_anim_types.h"

struct GAME_ACTOR;

struct TEAMAI_CANDIDATE_PLACEMENT {
  float (*score_candidate)(int32_t participant_count, GAME_ACTOR* actor, int32_t situation_flag,
                           MULTI_ANIM_MATCH* match);
  int32_t (*can_participants_take)(MULTI_ANIM_MATCH* match, GAME_ACTOR* actor);
  int32_t (*align_participants)(MULTI_ANIM_MATCH* match);
  int32_t (*align_participants_facing)(MULTI_ANIM_MATCH* match);
  float (*placement_cost)(MULTI_ANIM_MATCH* match, float first, float second);
};
// The table is copied.
void TeamAI_SetCandidatePlacement(const TEAMAI_CANDIDATE_PLACEMENT* placement);
const TEAMAI_CANDIDATE_PLACEMENT& TeamAI_GetCandidatePlacement();

float MultiAnim_ScoreCandidate(int32_t participant_count, GAME_ACTOR* actor, int32_t situation_flag,
                               MULTI_ANIM_MATCH* match);
int32_t MultiAnim_CanParticipantsTake(MULTI_ANIM_MATCH* match, GAME_ACTOR* actor);
int32_t MultiAnim_AlignParticipants(MULTI_ANIM_MATCH* match);
int32_t MultiAnim_AlignParticipantsFacing(MULTI_ANIM_MATCH* match);
float MultiAnim_GetPlacementCost(MULTI_ANIM_MATCH* match, float first, float second);
