#include "gameplay/courteval/possession/restart_seams.h"

#include "gameplay/courteval/defence/team_control.h"

namespace courteval_restart_seams_local {
COURTEVAL_RESTART_SEAMS seams = {};
}  // namespace courteval_restart_seams_local

namespace CRS = courteval_restart_seams_local;

void CourtEval_SetRestartSeams(const COURTEVAL_RESTART_SEAMS* seams) {
  CRS::seams = seams ? *seams : COURTEVAL_RESTART_SEAMS{};
}
const COURTEVAL_RESTART_SEAMS* CourtEval_GetRestartSeams() { return &CRS::seams; }

void CourtEval_StartOffence(TEAM_GAME_RECORD* offence) {
  if (CRS::seams.start_offence) CRS::seams.start_offence(offence);
}
// The pressure call's record is the control record's.
int32_t CourtEval_IsPressureCallRunning(const TEAM_GAME_RECORD* defence) {
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(defence);
  return c && c->pressure_call_active ? 1 : 0;
}
void CourtEval_ClearPressureRecord(TEAM_GAME_RECORD* defence) {
  if (TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(defence)) {
    c->pressure_call_active = 0;
    c->pressure_target = nullptr;
  }
}
int32_t CourtEval_CountMarkingMasks(const GAME_ACTOR* actor) {
  return CRS::seams.count_marking_masks ? CRS::seams.count_marking_masks(actor) : 0;
}
