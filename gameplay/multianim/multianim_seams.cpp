#include "gameplay/multianim/multianim_seams.h"

namespace multianim_seams_local {
MULTIANIM_SEAMS seams = {};
bool Kind(int32_t k) { return k >= 0 && k < LOCOMOTION_KINDS; }
}  // namespace multianim_seams_local

namespace MSL = multianim_seams_local;

void MultiAnim_SetSeams(const MULTIANIM_SEAMS* seams) { MSL::seams = seams ? *seams : MULTIANIM_SEAMS{}; }

int32_t MultiAnim_CanStartLocomotionKinds() {
  const auto& starts = MSL::seams.MultiAnim_StartLocomotionKind;
  return starts[0] && starts[1] && starts[2] ? 1 : 0;
}
uint32_t MultiAnim_CallKindUpdate(int32_t kind, GAME_ACTOR* actor, uint32_t flags) {
  return MSL::Kind(kind) && MSL::seams.MultiAnim_UpdateLocomotionKind[kind]
             ? MSL::seams.MultiAnim_UpdateLocomotionKind[kind](actor, flags)
             : 0u;
}
uint32_t MultiAnim_CallKindStart(int32_t kind, GAME_ACTOR* actor, uint32_t flags) {
  return MSL::Kind(kind) && MSL::seams.MultiAnim_StartLocomotionKind[kind]
             ? MSL::seams.MultiAnim_StartLocomotionKind[kind](actor, flags)
             : 0u;
}
int32_t MultiAnim_SearchCatchUpEntry(GAME_ACTOR* actor, int32_t angle, uint32_t required, uint32_t optional) {
  return MSL::seams.MultiAnim_SearchCatchUpEntry ? MSL::seams.MultiAnim_SearchCatchUpEntry(actor, angle, required, optional)
                                                 : 0;
}
void MultiAnim_PostLocomotionEvent(GAME_ACTOR* actor, int32_t row, int32_t orientation) {
  if (MSL::seams.CourtEval_PostLocomotionEvent) MSL::seams.CourtEval_PostLocomotionEvent(actor, row, orientation);
}
void MultiAnim_NoteDefenderRelease(GAME_ACTOR* actor) {
  if (MSL::seams.GameType_NoteDefenderRelease) MSL::seams.GameType_NoteDefenderRelease(actor);
}
void MultiAnim_ReleasePlayerSlot(GAME_ACTOR* actor) {
  if (MSL::seams.Behavior_ReleasePlayerSlot) MSL::seams.Behavior_ReleasePlayerSlot(actor);
}
void MultiAnim_RequestActorControl(int32_t user_slot, int32_t request, float value) {
  if (MSL::seams.Rules_RequestActorControl) MSL::seams.Rules_RequestActorControl(user_slot, request, value);
}
float MultiAnim_GetStateTenTime() { return MSL::seams.Rules_GetStateTenTime ? MSL::seams.Rules_GetStateTenTime() : 0.0f; }
