#include "gameplay/courteval/restart_seams.h"

namespace courteval_restart_seams_local {
COURTEVAL_RESTART_SEAMS seams = {};
}  // namespace courteval_restart_seams_local

namespace CRS = courteval_restart_seams_local;

void CourtEval_SetRestartSeams(const COURTEVAL_RESTART_SEAMS* seams) {
  CRS::seams = seams ? *seams : COURTEVAL_RESTART_SEAMS{};
}

void CourtEval_StartOffence(TEAM_GAME_RECORD* offence) {
  if (CRS::seams.start_offence) CRS::seams.start_offence(offence);
}
void CourtEval_ResumeDefenders() {
  if (CRS::seams.resume_defenders) CRS::seams.resume_defenders();
}
void CourtEval_ResetDefenceForPossession() {
  if (CRS::seams.reset_defence_for_possession) CRS::seams.reset_defence_for_possession();
}
int32_t CourtEval_IsPressureCallRunning(const TEAM_GAME_RECORD* defence) {
  return CRS::seams.is_pressure_call_running ? CRS::seams.is_pressure_call_running(defence) : 0;
}
void CourtEval_ClearPressureRecord(TEAM_GAME_RECORD* defence) {
  if (CRS::seams.clear_pressure_record) CRS::seams.clear_pressure_record(defence);
}
void CourtEval_ArmTrap(TEAM_GAME_RECORD* defence) {
  if (CRS::seams.arm_trap) CRS::seams.arm_trap(defence);
}
void CourtEval_DisarmTrap(TEAM_GAME_RECORD* defence) {
  if (CRS::seams.disarm_trap) CRS::seams.disarm_trap(defence);
}
int32_t CourtEval_CountMarkingMasks(const GAME_ACTOR* actor) {
  return CRS::seams.count_marking_masks ? CRS::seams.count_marking_masks(actor) : 0;
}
