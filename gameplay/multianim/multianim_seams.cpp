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
void MultiAnim_FillScoutingTotals(TEAM_GAME_RECORD* team, const TEAM_TENDENCY_RECORD* record, SCOUTING_BLOCK* block) {
  if (MSL::seams.Rules_FillScoutingTotals) MSL::seams.Rules_FillScoutingTotals(team, record, block);
}
void MultiAnim_FillScoutingPlays(TEAM_GAME_RECORD* team, const TEAM_TENDENCY_RECORD* record, SCOUTING_BLOCK* block) {
  if (MSL::seams.Rules_FillScoutingPlays) MSL::seams.Rules_FillScoutingPlays(team, record, block);
}
int32_t MultiAnim_GetOwnSpotClusters(const TEAM_GAME_RECORD* team, int8_t out_centroids[16][2]) {
  if (!MSL::seams.Ball_GetOwnSpotClusters || !out_centroids) return 0;
  const int32_t n = MSL::seams.Ball_GetOwnSpotClusters(team, out_centroids);
  return n < 0 ? 0 : (n > 15 ? 15 : n);
}
const PLAY_DATA* MultiAnim_ResolvePlayHandle(uint32_t handle) {
  return MSL::seams.GameType_ResolvePlayHandle ? MSL::seams.GameType_ResolvePlayHandle(handle) : nullptr;
}
void MultiAnim_FoldTendencySteps(TEAM_GAME_RECORD* team, const TENDENCY_WORKING_BLOCK* working,
                                 TEAM_TENDENCY_RECORD* record) {
  if (MSL::seams.TeamAI_FoldTendencySteps) MSL::seams.TeamAI_FoldTendencySteps(team, working, record);
}
int32_t MultiAnim_GetMoveRowFlags(int32_t id) {
  return MSL::seams.TeamAI_GetMoveRowFlags ? MSL::seams.TeamAI_GetMoveRowFlags(id) : 0;
}
