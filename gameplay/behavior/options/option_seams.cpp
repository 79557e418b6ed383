/*
 * Passes the option choice's outside calls on to one shared table of function pointers, with a
 * fixed answer for most entries that are null. The contest falls back to the real team AI
 * evaluation instead, and the action rows to the built-in ones. The wrappers read the table on
 * each call, so a newly set table counts from the next call on.
 */
#include "gameplay/behavior/options/option_seams.h"

#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/teamai/shots/shot_chance.h"

namespace option_seams_local {
BEHAVIOR_OPTION_SEAMS seams = {};
}  // namespace option_seams_local

namespace OSL = option_seams_local;

void Behavior_SetOptionSeams(const BEHAVIOR_OPTION_SEAMS* seams) {
  // The whole table is replaced, not merged: an entry left null in the new table drops the one set
  // before.
  OSL::seams = seams ? *seams : BEHAVIOR_OPTION_SEAMS{};
}
// This is the live table, not a snapshot. A caller who wants to put it back later must copy it
// before setting another.
const BEHAVIOR_OPTION_SEAMS& Behavior_GetOptionSeams() { return OSL::seams; }

float Behavior_OptionSeamContest(GAME_ACTOR* actor) {
  if (OSL::seams.TeamAI_EvaluateContest) return OSL::seams.TeamAI_EvaluateContest(actor);
  TEAMAI_CONTEST_RESULT result;
  TeamAI_EvaluateContest(actor, &result, 0);
  return result.total;
}
int32_t Behavior_OptionSeamRunsSetPlayHandler(GAME_ACTOR* actor) {
  return OSL::seams.Behavior_IsRunningSetPlayHandler ? OSL::seams.Behavior_IsRunningSetPlayHandler(actor) : 0;
}
int32_t Behavior_OptionSeamDriveFlag() { return OSL::seams.Behavior_IsDriveFlagSet ? OSL::seams.Behavior_IsDriveFlagSet() : 0; }
float Behavior_OptionSeamOffBall1(GAME_ACTOR* actor) {
  return OSL::seams.Behavior_OffBallOption1Score ? OSL::seams.Behavior_OffBallOption1Score(actor) : -1.0f;
}
int32_t Behavior_OptionSeamQuickPass(GAME_ACTOR* handler, int32_t flag) {
  return OSL::seams.Actor_TryQuickPass ? OSL::seams.Actor_TryQuickPass(handler, flag) : 0;
}
int32_t Behavior_OptionSeamOpenSide(GAME_ACTOR* actor) {
  return OSL::seams.Ball_FindOpenSideOffset ? OSL::seams.Ball_FindOpenSideOffset(actor) : 0;
}
const BEHAVIOR_DESC* Behavior_OptionSeamActionRow(int32_t finishing) {
  // The two rows fall back separately, so setting one leaves the other at its built-in row.
  if (finishing) return OSL::seams.finish_action_row ? OSL::seams.finish_action_row : &BEHAVIOR_FINISH_ACTION;
  return OSL::seams.handler_action_row ? OSL::seams.handler_action_row : &BEHAVIOR_HANDLER_ACTION;
}
void Behavior_OptionSeamReactionFollowUp(GAME_ACTOR* actor) {
  if (OSL::seams.Behavior_PushReactionFollowUp) OSL::seams.Behavior_PushReactionFollowUp(actor);
}
