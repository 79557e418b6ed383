#include "gameplay/behavior/pending_module_routines.h"
#include "gameplay/behavior/behavior_rows.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/anim/state/anim_state.h"
const float BEHAVIOR_ROUTE_END_SPOTS[BEHAVIOR_ROUTE_KINDS][2] = {};
int32_t Behavior_MayStartMarkCurve(GAME_ACTOR* a) {
  return !Behavior_FindEntry(a, &BEHAVIOR_HELP_ON_BALL) && !Behavior_IsTopRow(a, &BEHAVIOR_CLOSE_ON_DRIVER) &&
         !Behavior_FindEntry(a, &BEHAVIOR_SHADOW_PLAYER);
}
int32_t Behavior_MayStartMarkBySlot(GAME_ACTOR* a, GAME_ACTOR*) {
  return !Behavior_FindEntry(a, &BEHAVIOR_HELP_BEHIND) && !Behavior_FindEntry(a, &BEHAVIOR_HELP_ON_BALL) &&
         !Behavior_FindEntry(a, &BEHAVIOR_HELP_ROTATE);
}
int32_t Behavior_MayStartMarkMatched(GAME_ACTOR* a) {
  return Behavior_MayStartMarkCurve(a) && !Behavior_FindEntry(a, &BEHAVIOR_HELP_ROTATE) &&
         !Behavior_FindEntry(a, &BEHAVIOR_HELP_BEHIND);
}
float Behavior_IsCategory20Or21(const GAME_ACTOR* a) {
  const int32_t c = Anim_GetStateCategory(a);
  return c == 0x14 || c == 0x15 ? 1.0f : -1.0f;
}
int32_t Behavior_PickDrillOption(const GAME_ACTOR*) { return 0; }
int32_t Behavior_GetMatchClass() { return 0; }
void Behavior_GetHandOffset(const GAME_ACTOR*, float out[4]) { out[0] = out[1] = out[2] = out[3] = 0.0f; }
void Behavior_RaiseScriptEvent(int32_t) {}
float Behavior_TimeToHandEvent(const GAME_ACTOR*) { return 0.5f; }
int32_t Behavior_IsRecentDeadBall() { return 0; }
void Behavior_SetPlaySlotState(GAME_ACTOR*, int32_t) {}
void Behavior_GetTeamLeadSpot(const GAME_ACTOR*, float out[4]) { out[0] = out[1] = out[2] = 0.0f; out[3] = 1.0f; }
#include "gameplay/rules/rules_state.h"
TEAM_GAME_RECORD* Rules_GetRestartTeam() { return Rules_GetState()->offence; }
