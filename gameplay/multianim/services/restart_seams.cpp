/*
 * Holds one table of function pointers and forwards each entry point to its pointer, doing nothing
 * when that is null.
 */
#include "gameplay/multianim/services/restart_seams.h"

namespace multianim_restart_seams_local {
MULTIANIM_RESTART_SEAMS seams = {};
}  // namespace multianim_restart_seams_local

namespace MRS = multianim_restart_seams_local;

void MultiAnim_SetRestartSeams(const MULTIANIM_RESTART_SEAMS* seams) {
  // The whole table is replaced, not merged: installing one with only cancel_catch set drops the
  // four others. The caller's table needn't outlive the call.
  MRS::seams = seams ? *seams : MULTIANIM_RESTART_SEAMS{};
}
// The reference is to the live table, so a later install shows through it.
const MULTIANIM_RESTART_SEAMS& MultiAnim_GetRestartSeams() { return MRS::seams; }
void MultiAnim_PlaceForTipOff(GAME_ACTOR* actor, int32_t pass) {
  if (MRS::seams.place_for_tip_off) MRS::seams.place_for_tip_off(actor, pass);
}
void MultiAnim_PostCourtEvent(int32_t event) {
  if (MRS::seams.post_court_event) MRS::seams.post_court_event(event);
}
void MultiAnim_StartCourtReaction(GAME_ACTOR* actor, int32_t reaction) {
  if (MRS::seams.start_court_reaction) MRS::seams.start_court_reaction(actor, reaction);
}
void MultiAnim_EndPossessionPhase(TEAM_GAME_RECORD* team) {
  if (MRS::seams.end_possession_phase) MRS::seams.end_possession_phase(team);
}
void MultiAnim_CancelCatch(GAME_ACTOR* actor) {
  if (MRS::seams.cancel_catch) MRS::seams.cancel_catch(actor);
}
