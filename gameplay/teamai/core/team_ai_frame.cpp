#include "gameplay/courteval/offence/play_script.h"
#include "gameplay/courteval/possession/possession_steps.h"
#include "gameplay/teamai/core/team_ai_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/control_assist.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/coach/game_callbacks.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/guard_spot_help.h"
#include "gameplay/courteval/defence/guard_spot_zone.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/stoppage_service.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "gameplay/rules/history/play_recorder.h"

namespace team_ai_frame_local {

TEAMAI_FRAME_SEAMS seams = {};
void (*trace)(int32_t, const GAME_ACTOR*) = nullptr;
int32_t user_change_mark = 0;

constexpr uint32_t kRuleKeepPressure = 1u << 16;  // rule word 0
constexpr uint32_t kDrillQuickFlag = 0x100u;
constexpr int32_t kDrillQuickKind = 19;
constexpr uint32_t kDrillNoFollowUp = 0x8000u;
constexpr float kThrowInX = 867.0f;
constexpr float kThrowInZ = 853.44f;
constexpr float kOutOfBoundsDelay = 3.0f;
constexpr int32_t kStoppageState = 18;
constexpr uint32_t kAssistReleased = 0x100000u;
constexpr int32_t kNoFollowUp[3] = {0x0a, 0x0b, 0x26};

void Trace(int32_t step, const GAME_ACTOR* a = nullptr) {
  if (trace) trace(step, a);
}
bool Override() { return GameMode_IsOverrideEnabled() != 0; }

}  // namespace team_ai_frame_local

namespace TAF = team_ai_frame_local;

void TeamAI_SetFrameSeams(const TEAMAI_FRAME_SEAMS* seams) { TAF::seams = seams ? *seams : TEAMAI_FRAME_SEAMS{}; }
const TEAMAI_FRAME_SEAMS& TeamAI_GetFrameSeams() { return TAF::seams; }
void TeamAI_SetDefenceFrameTrace(void (*trace)(int32_t, const GAME_ACTOR*)) { TAF::trace = trace; }

void TeamAI_StepSituationPass() {
  const RULES_STATE* rules = Rules_GetState();
  if (TAF::seams.Rules_StepSituationTrackers) TAF::seams.Rules_StepSituationTrackers();
  if (TAF::seams.Rules_UpkeepOffenceFlags) TAF::seams.Rules_UpkeepOffenceFlags(rules->offence);
  if (TAF::seams.Rules_ResetDefenceRecord) TAF::seams.Rules_ResetDefenceRecord(rules->defence);
  CourtEval_StepScriptMachine(rules->offence);
  Rules_UpdatePlayRecorder();
  Rules_AccumulateUserGuardTime();
  Rules_AccumulateUserMatchupTime();
}

void TeamAI_StepDefenceFrame(TEAM_GAME_RECORD* t) {
  TAF::Trace(0);
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(t);
  if (!c) return;
  const TEAMAI_FRAME_SEAMS& s = TAF::seams;
  if (!(GameType_GetRuleWord(0) & TAF::kRuleKeepPressure) && c->pressure_call_active) {
    c->pressure_call_active = 0;
    c->pressure_target = nullptr;
  }
  const int32_t scheme = c->current_scheme;
  TAF::Trace(1);
  Actor_UpdateDefenceSlots(t);
  TAF::Trace(2);
  CourtEval_UpdateScreenSwitches(t);
  TAF::Trace(3);
  CourtEval_UpdateHelpDefence(t);
  TAF::Trace(4);
  CourtEval_UpdateTrap(t);
  TAF::Trace(5);
  CourtEval_UpdateMatchups(t);
  TAF::Trace(6);
  CourtEval_FollowPressureCall(t);
  TAF::Trace(7);
  CourtEval_UpdateCloseOnHolder(t);
  TAF::Trace(8);
  CourtEval_UpdateDenyTimers(t);
  TAF::Trace(9);
  CourtEval_UpdateControlState(t, scheme);
  TAF::Trace(10);
  CourtEval_CountBackcourtCrossings(t);
  TAF::Trace(11);
  for (GAME_ACTOR* p = t->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (s.Behavior_RefreshGuardValue) s.Behavior_RefreshGuardValue(p);
    TAF::Trace(12, p);
  }
}

int32_t TeamAI_TryQuickDecision(GAME_ACTOR* p, uint32_t a, uint32_t b) {
  if (!p) return 0;
  if (TAF::Override() && !CourtEval_IsDrillFlagSet(TAF::kDrillQuickFlag) &&
      !(GameType_IsDrillRunning() && GameType_GetDrillKind() == TAF::kDrillQuickKind))
    return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->holder == p) return GameType_GetDrillActor(p->team) ? 0 : Behavior_TryBallOption(p, a);
  // The off-ball choice takes the off-ball argument as its excluded set.
  return Behavior_TryOffBallOption(p, b);
}

int32_t TeamAI_ZoneSpotHook(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* d, GAME_ACTOR*) {
  return spot && d ? CourtEval_ComputeZoneDefenderSpot(spot, d) : 0;
}

void TeamAI_RefreshUserPlayers() {
  const int32_t type = GameMode_GetPlayType();
  if (type == 4 || type == 5 || GameMode_IsNetworkGame()) return;
  // A player off his user's side lets go of him.
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    ACTOR_CONTROLLER* c = p->controller;
    if (!c || c->user_slot < 0 || c->user_slot >= ACTOR_CONTROL_USERS) continue;
    const int32_t side = GameMode_GetUserSide(c->user_slot);
    if (p->team && side == (p->team->side_index & 1) + 1) continue;
    c->user_slot = -1;
    c->assist_flags |= TAF::kAssistReleased;
    Anim_ResetControlAssist(p, 0);
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  for (int32_t side : {1, 2, 0}) {
    TEAM_GAME_RECORD* team = side ? Player_GetTeamGameRecord(side - 1) : nullptr;
    if (!team) continue;
    for (int32_t user = 0; user < ACTOR_CONTROL_USERS; ++user) {
      if (GameMode_GetUserSide(user) != side || Actor_FindPlayerOfUser(user)) continue;
      GAME_ACTOR* best = nullptr;
      float best_d = 0.0f;
      for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
        if (!p->controller || p->controller->user_slot != -1 || !p->physics) continue;
        const float dx = p->physics->position[0] - (ball ? ball->position[0] : 0.0f);
        const float dz = p->physics->position[2] - (ball ? ball->position[2] : 0.0f);
        const float d = dx * dx + dz * dz;
        if (!best || d < best_d) best = p, best_d = d;
      }
      if (best) Actor_BindUserToPlayer(best, user, best);
    }
  }
}

void TeamAI_SwapUserSides() {
  for (int32_t user = 0; user < ACTOR_CONTROL_USERS; ++user) {
    const int32_t side = GameMode_GetUserSide(user);
    if (side != 1 && side != 2) continue;
    GameMode_SetUserSide(user, 3 - side);
    GameMode_SetUserMenuSide(user, 3 - side);
  }
  TeamAI_RefreshUserPlayers();
}

void TeamAI_RequestOutOfBoundsStoppage(GAME_ACTOR* a) {
  RULES_STATE* rules = Rules_GetState();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float bx = ball ? ball->position[0] : 0.0f;
  const float bz = ball ? ball->position[2] : 0.0f;
  rules->inbound_spot[0] = bx > 0.0f ? TAF::kThrowInX : -TAF::kThrowInX;
  rules->inbound_spot[1] = 0.0f;
  rules->inbound_spot[2] = std::clamp(bz, -TAF::kThrowInZ, TAF::kThrowInZ);
  rules->inbound_spot[3] = 1.0f;
  rules->inbound_team = rules->defence;
  // The actor rides in the block as his handle.
  const int32_t params[4] = {a ? static_cast<int32_t>(Actor_GetHandle(a)) : 0, 0, 0, 0};
  Player_RegisterStoppage(TAF::seams.Rules_StartOutOfBounds, TAF::seams.Rules_EndOutOfBounds, params,
                          GameTimer_GetRootSeconds() + TAF::kOutOfBoundsDelay);
  GameType_SetState(TAF::kStoppageState);
}

int32_t TeamAI_IsShotFollowUpOpen() {
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  if (TAF::seams.Rules_IsShotClockStopped && TAF::seams.Rules_IsShotClockStopped()) return 0;
  if (TAF::Override() && CourtEval_IsDrillFlagSet(TAF::kDrillNoFollowUp)) return 0;
  if (GameMode_IsLocalVariant2()) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || (ball->state != 3 && ball->state != 4)) return 0;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  for (GAME_ACTOR* p = offence ? offence->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
    const int32_t c = Anim_GetStateCategory(p);
    if (std::find(std::begin(TAF::kNoFollowUp), std::end(TAF::kNoFollowUp), c) != std::end(TAF::kNoFollowUp)) return 0;
    if (TAF::seams.Ball_IsActorScriptActive && TAF::seams.Ball_IsActorScriptActive(p)) return 0;
  }
  return 1;
}

int32_t TeamAI_AllowsFoulOn(const GAME_ACTOR* a) {
  const int32_t type = GameMode_GetPlayType();
  if (type == 3) {
    const int32_t option = GameMode_GetPlayTypeOption();
    return option == 1 || option == 2 ? 1 : 0;
  }
  if (type == 4) return 0;
  GAME_ACTOR* pending = TAF::seams.Rules_GetPendingFoulActor ? TAF::seams.Rules_GetPendingFoulActor() : nullptr;
  return a && pending && pending == a ? 0 : 1;
}

void TeamAI_ChangeShot(GAME_ACTOR* s) {
  const int32_t result = TAF::seams.Presentation_PostChangeShotEvent ? TAF::seams.Presentation_PostChangeShotEvent(s) : 0;
  if (TAF::seams.Ball_ChangeShot) TAF::seams.Ball_ChangeShot(result, 0, s);
}

void TeamAI_ResumeAfterUserChange(int32_t v) {
  const TEAMAI_FRAME_SEAMS& s = TAF::seams;
  if (s.Audio_Step) s.Audio_Step(v);
  if (s.Camera_ResetPipeline) s.Camera_ResetPipeline();
  TeamAI_RefreshUserPlayers();
  if (s.Camera_ResetGameplayCamera) s.Camera_ResetGameplayCamera();
  if (s.Actor_UpdateUserTeamFlags) s.Actor_UpdateUserTeamFlags();
  TAF::user_change_mark = 1;
}

int32_t TeamAI_TakeUserChangeMark() {
  const int32_t m = TAF::user_change_mark;
  TAF::user_change_mark = 0;
  return m;
}

void TeamAI_PauseMatchPresentation() {
  if (TAF::seams.Camera_StartDirectorMode) TAF::seams.Camera_StartDirectorMode();
  Actor_ResetRumble();
  if (TAF::seams.Input_ResetUsers) TAF::seams.Input_ResetUsers();
}

void TeamAI_PauseMatchPresentationWithAudio() {
  if (TAF::seams.Audio_Pause) TAF::seams.Audio_Pause();
  TeamAI_PauseMatchPresentation();
}

void TeamAI_SuspendMatch() { TeamAI_PauseMatchPresentationWithAudio(); }
void TeamAI_ResumeMatch() { TeamAI_ResumeAfterUserChange(0); }

void TeamAI_ResetAfterFoul(int32_t c, int32_t a) {
  if (TAF::seams.GameType_ResetTrackers) TAF::seams.GameType_ResetTrackers(c, a);
  if (TAF::seams.Rules_SetRestartMark) TAF::seams.Rules_SetRestartMark(1, 0.0f);
}

void TeamAI_CreditAssist(GAME_ACTOR* p, GAME_BALL* b) {
  if (!p) return;
  GameType_OnAssistEvent(p);
  if (TAF::seams.GameType_CreditAssist) TAF::seams.GameType_CreditAssist(p);
  Rules_AddTeamTally(p->team, RULES_TEAM_EVENT_ASSIST, 1.0f);
  if (TAF::seams.Ball_StepScoringPlay) TAF::seams.Ball_StepScoringPlay(p, b);
}
