#include "gameplay/multianim/multianim_seams.h"

namespace multianim_seams_local {
MULTIANIM_SEAMS seams = {};
}  // namespace multianim_seams_local

namespace MSL = multianim_seams_local;

void MultiAnim_SetSeams(const MULTIANIM_SEAMS* seams) { MSL::seams = seams ? *seams : MULTIANIM_SEAMS{}; }

GAME_ACTOR* MultiAnim_BallHolder() { return MSL::seams.Ball_GetHolder ? MSL::seams.Ball_GetHolder() : nullptr; }
int32_t MultiAnim_BallState() { return MSL::seams.Ball_GetState ? MSL::seams.Ball_GetState() : 0; }
int32_t MultiAnim_BallPosition(float out[4]) {
  return MSL::seams.Ball_GetPosition && out ? MSL::seams.Ball_GetPosition(out) : 0;
}
int32_t MultiAnim_IsPointInLane(const float point[4], float margin) {
  return MSL::seams.Rules_IsPointInLane && point ? MSL::seams.Rules_IsPointInLane(point, margin) : 0;
}
const int32_t* MultiAnim_GetPositionRow(int32_t injury_type) {
  return MSL::seams.Arena_GetPositionRow ? MSL::seams.Arena_GetPositionRow(injury_type) : nullptr;
}
int32_t MultiAnim_GetLayoutPlacement(const ANIM_MULTI_CLIP* resource, int32_t slot, float t, float out_xz[2],
                                     int32_t* out_heading) {
  return MSL::seams.Rules_GetLayoutPlacement && out_xz && out_heading
             ? MSL::seams.Rules_GetLayoutPlacement(resource, slot, t, out_xz, out_heading)
             : 0;
}
void MultiAnim_SetBallWatchAction(GAME_ACTOR* actor) {
  if (MSL::seams.TeamAI_SetBallWatchAction && actor) MSL::seams.TeamAI_SetBallWatchAction(actor);
}
void MultiAnim_NotifyReaction(GAME_ACTOR* actor) {
  if (MSL::seams.TeamAI_NotifyReaction && actor) MSL::seams.TeamAI_NotifyReaction(actor);
}
