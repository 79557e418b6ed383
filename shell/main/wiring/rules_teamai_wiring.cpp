// Installs into the rules' and team AI's tables the entries whose work is
// built elsewhere in the program. Each table is copied from what is in use,
// only its empty entries are filled, and it is set back, so what other
// installers put there stays.
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

#include "camera/core/camera_requests.h"
#include "engine/input/user_input.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/play_call.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/ball/core/ball_scripts.h"
#include "gameplay/multianim/contacts/move_dispatch.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/state_upkeep.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/state/off_ball_control.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "gameplay/rules/state/state_exits.h"
#include "gameplay/teamai/alleyoop/alleyoop_pass.h"
#include "gameplay/teamai/events/contest_hooks.h"
#include "gameplay/teamai/passes/inbound_passer.h"
#include "gameplay/teamai/shots/release_grade.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "league/game_mode/state/league_header.h"
#include "online/input/controller_slots.h"
#include "script/bind/script_bind.h"
#include "script/bind/script_globals.h"

namespace rules_teamai_wiring_local {

using main_wiring::Fill;

// The clock's flow: the team AI's period start (it also runs at the
// opening jump ball) and its end of a jump ball (the winner's possession
// count and timer), the players' period-end recovery and the scripts' game
// events.
void InstallFlow() {
  RULES_FLOW_SERVICES s = Rules_GetFlowServices();
  Fill(s.TeamAI_OnQuarterStart, &TeamAI_OnPeriodStart);
  Fill(s.TeamAI_EndJumpBall, &TeamAI_OnJumpBallOver);
  Fill(s.Player_OnPeriodEnd, &Player_OnPeriodEnd);
  Fill(s.Script_RaiseGameEvent, +[](int32_t kind) { ScriptBind_RaiseGameEvent(kind); });
  Rules_SetFlowServices(&s);
}

// The defence frame skips players a named animation script drives; the
// match's suspension clears the ten users' input records; after users
// change, the teams' user flags and matchups are the actor core's refresh.
void InstallFrame() {
  TEAMAI_FRAME_SEAMS s = TeamAI_GetFrameSeams();
  Fill(s.Ball_IsActorScriptActive, &Ball_IsActorScriptActive);
  Fill(s.Input_ResetUsers, [] { Controller_ResetUserInput(Controller_GetUserInputRecords()); });
  Fill(s.Actor_UpdateUserTeamFlags, &Actor_RefreshTeamUserFlags);
  TeamAI_SetFrameSeams(&s);
}

// A graded release's feedback inputs and the catch's box record.
void InstallReleaseGrade() {
  TEAMAI_RELEASE_GRADE_SEAMS s = TeamAI_GetReleaseGradeSeams();
  Fill(s.Online_IsControllerSlotFree, &Online_IsLocalController);
  Fill(s.GameMode_GetLeagueMode, &GameMode_GetLeagueMode);
  Fill(s.Rules_RecordCatch, &Rules_RecordCatch);
  Fill(s.Camera_SetFocusHint, &Camera_SetFocusHint);
  TeamAI_SetReleaseGradeSeams(&s);
}

// The back-half award of a state exit needs the offence's live possession
// time as well as the channel award.
void InstallStateExits() {
  RULES_STATE_EXIT_SEAMS s = Rules_GetStateExitSeams();
  Fill(s.Rules_AwardChannelToActorUser, +[](int32_t channel, GAME_ACTOR* actor) {
    Rules_AwardChannelToActorUser(actor, channel, 0, 1.0f);
  });
  Fill(s.Rules_GetOffenceLivePossessionTime, &Rules_GetPossessionTime);
  Fill(s.Script_SetGlobalNumber, &Script_SetGlobalFloat);
  Rules_SetStateExitSeams(&s);
}

void InstallAlleyOopPass() {
  ALLEYOOP_PASS_SEAMS s = TeamAI_GetAlleyOopPassSeams();
  Fill(s.Rules_AwardPlayerChannel, &Rules_AwardPlayerChannel);
  TeamAI_SetAlleyOopPassSeams(&s);
}

// The pass launch waits for the receiver's catch to be ready.
void InstallPassLaunch() {
  RULES_PASS_LAUNCH_SERVICES s = Rules_GetPassLaunchServices();
  Fill(s.Anim_IsCatchReady, +[](const GAME_ACTOR* receiver) {
    return Anim_IsCatchReady(const_cast<GAME_ACTOR*>(receiver));
  });
  Rules_SetPassLaunchServices(&s);
}

// The team AI's period start resets script timer 100 and counter 33.
void InstallContest() {
  TEAMAI_CONTEST_SERVICES s = TeamAI_GetContestServices();
  Fill(s.Script_ResetGlobalGroup, &Script_ResetGlobalGroup);
  TeamAI_SetContestServices(&s);
}

// The thrower-in's pass raises its script game event.
void InstallInboundPasser() {
  TEAMAI_INBOUND_SERVICES s = TeamAI_GetInboundServices();
  Fill(s.raise_game_event, &ScriptBind_RaiseGameEventEx);
  TeamAI_SetInboundServices(&s);
}

// A play the clipboard or a user's move 98 calls is posted as the
// offence's call, which its coach record takes into the set-play phase;
// the rules' play call is the one for both.
int32_t StartCalledPlay(TEAM_GAME_RECORD* team, int32_t, int32_t, uint32_t command) {
  Actor_StartTeamPlay(command, 1);
  return team && team->control && static_cast<uint32_t>(team->control->called_play) == command ? 1 : 0;
}
void InstallPlayCalls() {
  RULES_CLIPBOARD_SERVICES r = Rules_GetClipboardServices();
  Fill(r.start_play, &StartCalledPlay);
  Rules_SetClipboardServices(&r);
  MULTIANIM_MOVE_SERVICES m = MultiAnim_GetMoveServices();
  Fill(m.Rules_CallPlay, [](TEAM_GAME_RECORD* team, uint32_t word, int32_t slot) {
    Rules_ApplyClipboardCommand(team, word, slot);
  });
  MultiAnim_SetMoveServices(&m);
}

}  // namespace rules_teamai_wiring_local

void Main_InstallRulesTeamAIWiring() {
  namespace W = rules_teamai_wiring_local;
  W::InstallFlow();
  W::InstallFrame();
  W::InstallReleaseGrade();
  W::InstallStateExits();
  W::InstallAlleyOopPass();
  W::InstallPassLaunch();
  W::InstallInboundPasser();
  W::InstallContest();
  W::InstallPlayCalls();
}
