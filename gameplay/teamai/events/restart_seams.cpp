#include "gameplay/teamai/events/restart_seams.h"

namespace teamai_restart_seams_local {
TEAMAI_RESTART_SEAMS seams = {};
int32_t restart_held = 0;
int32_t hold_words[2] = {};
}  // namespace teamai_restart_seams_local

namespace TRS = teamai_restart_seams_local;

void TeamAI_SetRestartSeams(const TEAMAI_RESTART_SEAMS* seams) { TRS::seams = seams ? *seams : TEAMAI_RESTART_SEAMS{}; }
const TEAMAI_RESTART_SEAMS& TeamAI_GetRestartSeams() { return TRS::seams; }

void TeamAI_SetUpInboundDefence(TEAM_GAME_RECORD* defence) {
  if (TRS::seams.set_up_inbound_defence) TRS::seams.set_up_inbound_defence(defence);
}
int32_t TeamAI_SetGroupGaze(GAME_ACTOR* actor) {
  return TRS::seams.set_group_gaze ? TRS::seams.set_group_gaze(actor) : 0;
}
int32_t TeamAI_GetGroupMemberPlace(const BEHAVIOR_GROUP* group, int32_t member, float out[4], int32_t* heading) {
  return TRS::seams.get_group_member_place ? TRS::seams.get_group_member_place(group, member, out, heading) : 0;
}
int32_t TeamAI_GetTeamMode(const TEAM_GAME_RECORD* team) {
  return TRS::seams.get_team_mode ? TRS::seams.get_team_mode(team) : 0;
}

int32_t TeamAI_IsTeamSetUp(TEAM_GAME_RECORD* team) {
  return TRS::seams.is_team_set_up ? TRS::seams.is_team_set_up(team) : 1;
}

int32_t TeamAI_IsRestartHeld() { return TRS::restart_held; }
void TeamAI_SetRestartHeld(int32_t held) { TRS::restart_held = held ? 1 : 0; }
int32_t TeamAI_GetHoldWord(int32_t side) { return side == 0 || side == 1 ? TRS::hold_words[side] : 0; }
void TeamAI_SetHoldWord(int32_t side, int32_t value) {
  if (side == 0 || side == 1) TRS::hold_words[side] = value;
}
void TeamAI_ResetRestartHolds() {
  TRS::restart_held = 0;
  TRS::hold_words[0] = TRS::hold_words[1] = 0;
}
