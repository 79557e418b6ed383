#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/physics/ball_throws.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/gather_catch.h"
#include "gameplay/ball/shots/jump_shot.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/ball/shot_choice/signature_picks.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/fouls/whistles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/handling/locomotion_start.h"
#include "gameplay/ball/plays/play_calls.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/multianim/locomotion/locomotion_kinds.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/multianim/services/referee_signals.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/players/scripts/script_records.h"

namespace multianim_seams_local {
MULTIANIM_SEAMS seams = {};
bool Kind(int32_t k) { return k >= 0 && k < LOCOMOTION_KINDS; }
}  // namespace multianim_seams_local

namespace MSL = multianim_seams_local;

void MultiAnim_SetSeams(const MULTIANIM_SEAMS* seams) { MSL::seams = seams ? *seams : MULTIANIM_SEAMS{}; }
const MULTIANIM_SEAMS* MultiAnim_GetSeams() { return &MSL::seams; }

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

int32_t MultiAnim_CanStartLocomotionKinds() {
  const LOCOMOTION_SET_TABLE* sets = MultiAnim_GetLocomotionSets();
  return (sets->rows && sets->count > 0) || sets->default_row ? 1 : 0;
}
uint32_t MultiAnim_CallKindUpdate(int32_t kind, GAME_ACTOR* actor, uint32_t flags) {
  if (!MSL::Kind(kind)) return 0u;
  if (MSL::seams.MultiAnim_UpdateLocomotionKind[kind]) return MSL::seams.MultiAnim_UpdateLocomotionKind[kind](actor, flags);
  return MULTIANIM_KIND_UPDATE_TABLE[kind] ? MULTIANIM_KIND_UPDATE_TABLE[kind](actor, flags) : 0u;
}
uint32_t MultiAnim_CallKindStart(int32_t kind, GAME_ACTOR* actor, uint32_t flags) {
  if (!MSL::Kind(kind)) return 0u;
  if (MSL::seams.MultiAnim_StartLocomotionKind[kind]) return MSL::seams.MultiAnim_StartLocomotionKind[kind](actor, flags);
  return Ball_StartLocomotionKind(actor, flags);
}
float MultiAnim_GetSprintSpeedFactor(GAME_ACTOR* actor, int32_t flag) {
  return MSL::seams.Player_GetSprintSpeedFactor ? MSL::seams.Player_GetSprintSpeedFactor(actor, flag) : 1.0f;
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
void MultiAnim_PredictActorPosition(const GAME_ACTOR* actor, float t, float out[4]) {
  if (MSL::seams.Ball_PredictActorPosition && actor && out) MSL::seams.Ball_PredictActorPosition(actor, t, out);
}
int32_t MultiAnim_HoldsR11InState8(const GAME_ACTOR* actor) {
  return MSL::seams.Behavior_HoldsR11InState8 && actor ? MSL::seams.Behavior_HoldsR11InState8(actor) : 0;
}
int32_t MultiAnim_HoldsR11(const GAME_ACTOR* a, int32_t any) {
  return MSL::seams.Behavior_HoldsR11 && a ? MSL::seams.Behavior_HoldsR11(a, any) : 0;
}
int32_t MultiAnim_HoldsBehaviorRow(const GAME_ACTOR* a, int32_t row) {
  return MSL::seams.Behavior_HoldsRow && a ? MSL::seams.Behavior_HoldsRow(a, row) : 0;
}
int32_t MultiAnim_IsGuardingTarget(const GAME_ACTOR* a) {
  return MSL::seams.Behavior_IsGuardingTarget && a ? MSL::seams.Behavior_IsGuardingTarget(a) : 0;
}
int32_t MultiAnim_PassesDefenceTest(const GAME_ACTOR* a, int32_t flag) {
  return MSL::seams.Anim_IsDefenceTest && a ? MSL::seams.Anim_IsDefenceTest(a, flag) : 0;
}
int32_t MultiAnim_PassesBallSideTest(const GAME_ACTOR* a) {
  return MSL::seams.Anim_IsBallSideTest && a ? MSL::seams.Anim_IsBallSideTest(a) : 0;
}
int32_t MultiAnim_IsDribbleRowOf(const GAME_ACTOR* a, uint32_t bits) {
  return MSL::seams.Anim_IsDribbleRowOf && a ? MSL::seams.Anim_IsDribbleRowOf(a, bits) : 0;
}
int32_t MultiAnim_HasReachedLocomotionGoal(const GAME_ACTOR* a) {
  return MSL::seams.Anim_HasReachedLocomotionGoal && a ? MSL::seams.Anim_HasReachedLocomotionGoal(a) : 1;
}
int32_t MultiAnim_GetR5Heading(const GAME_ACTOR* a) {
  if (MSL::seams.Anim_GetR5Heading && a) return MSL::seams.Anim_GetR5Heading(a);
  return a && a->physics ? a->physics->facing : 0;
}
int32_t MultiAnim_PassesLocomotionEntryTest(const GAME_ACTOR* a) {
  return MSL::seams.Anim_PassesLocomotionEntryTest && a ? MSL::seams.Anim_PassesLocomotionEntryTest(a) : 0;
}
int32_t MultiAnim_IsOutOfPlay(const GAME_ACTOR* a) {
  return MSL::seams.Rules_IsOutOfPlay && a ? MSL::seams.Rules_IsOutOfPlay(a) : 0;
}
int32_t MultiAnim_IsGuardingMovingHandler(const GAME_ACTOR* a, int32_t flag) {
  return MSL::seams.Rules_IsGuardingMovingHandler && a ? MSL::seams.Rules_IsGuardingMovingHandler(a, flag) : 0;
}
int32_t MultiAnim_GetRulesPhaseWord() { return MSL::seams.Rules_GetPhaseWord ? MSL::seams.Rules_GetPhaseWord() : 0; }
GAME_ACTOR* MultiAnim_GetRulesBallPlayer() {
  return MSL::seams.Rules_GetBallPlayer ? MSL::seams.Rules_GetBallPlayer() : nullptr;
}
int32_t MultiAnim_GetGuardTurn(const GAME_ACTOR* a, const GAME_ACTOR* man) {
  return MSL::seams.Rules_GetGuardTurn && a && man ? MSL::seams.Rules_GetGuardTurn(a, man) : 0;
}
GAME_ACTOR* MultiAnim_GetScheme20Player() {
  return MSL::seams.CourtEval_GetScheme20Player ? MSL::seams.CourtEval_GetScheme20Player() : nullptr;
}
int32_t MultiAnim_GetPlayStateWord(const TEAM_GAME_RECORD* team) {
  return MSL::seams.TeamAI_GetPlayStateWord && team ? MSL::seams.TeamAI_GetPlayStateWord(team) : 0;
}
int32_t MultiAnim_IsSlotEntryActive(int32_t user_slot, int32_t entry) {
  return MSL::seams.Presentation_IsSlotEntryActive && user_slot >= 0
             ? MSL::seams.Presentation_IsSlotEntryActive(user_slot, entry)
             : 0;
}
float MultiAnim_GetSlotEntryFloat(int32_t user_slot, int32_t entry) {
  return MSL::seams.Presentation_GetSlotEntryFloat && user_slot >= 0
             ? MSL::seams.Presentation_GetSlotEntryFloat(user_slot, entry)
             : 0.0f;
}
int32_t MultiAnim_GetSlotEntryInt(int32_t user_slot, int32_t entry) {
  return MSL::seams.Presentation_GetSlotEntryInt && user_slot >= 0
             ? MSL::seams.Presentation_GetSlotEntryInt(user_slot, entry)
             : 0;
}
GAME_ACTOR* MultiAnim_GetPresentationActor() {
  return MSL::seams.Presentation_GetOwnActor ? MSL::seams.Presentation_GetOwnActor() : nullptr;
}
GAME_ACTOR* MultiAnim_GetScreenTarget() {
  return MSL::seams.CourtEval_GetScreenTarget ? MSL::seams.CourtEval_GetScreenTarget() : nullptr;
}
int32_t MultiAnim_IsTopBehaviorRow(const GAME_ACTOR* a, int32_t row) {
  return MSL::seams.Behavior_IsTopRow && a ? MSL::seams.Behavior_IsTopRow(a, row) : 0;
}
int32_t MultiAnim_PassesFacingTest(const GAME_ACTOR* a, int32_t test) {
  return MSL::seams.Anim_PassesFacingTest && a ? MSL::seams.Anim_PassesFacingTest(a, test) : 0;
}
int32_t MultiAnim_GetReferencePoint(float out[4]) {
  return MSL::seams.Rules_GetReferencePoint && out ? MSL::seams.Rules_GetReferencePoint(out) : 0;
}
GAME_ACTOR* MultiAnim_GetFocusActor() {
  return MSL::seams.Actor_GetFocusActor ? MSL::seams.Actor_GetFocusActor() : nullptr;
}
GAME_ACTOR* MultiAnim_GetRoleActor(int32_t role) {
  return MSL::seams.Actor_GetRoleActor ? MSL::seams.Actor_GetRoleActor(role) : nullptr;
}
float MultiAnim_GetStateTenTime() { return MSL::seams.Rules_GetStateTenTime ? MSL::seams.Rules_GetStateTenTime() : 0.0f; }

int32_t MultiAnim_CanFrontPost() { return MSL::seams.MultiAnim_CanFrontPost ? MSL::seams.MultiAnim_CanFrontPost() : 0; }
int32_t MultiAnim_CanDeny(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t flag) {
  return MSL::seams.MultiAnim_CanDeny && defender && opponent ? MSL::seams.MultiAnim_CanDeny(defender, opponent, flag)
                                                              : 0;
}
void MultiAnim_StartDeny(GAME_ACTOR* defender, int32_t kind, const float point[4]) {
  if (MSL::seams.MultiAnim_StartDeny && defender && point) MSL::seams.MultiAnim_StartDeny(defender, kind, point);
}
void MultiAnim_GetDenyCounts(const GAME_ACTOR* defender, int32_t out[2]) {
  out[0] = out[1] = 0;
  if (MSL::seams.MultiAnim_GetDenyCounts && defender) MSL::seams.MultiAnim_GetDenyCounts(defender, out);
}
int32_t MultiAnim_IsDenyActive(const GAME_ACTOR* actor) {
  return MSL::seams.MultiAnim_IsDenyActive && actor ? MSL::seams.MultiAnim_IsDenyActive(actor) : 0;
}
int32_t Anim_ChooseDenyMove(GAME_ACTOR* defender, GAME_ACTOR* opponent) {
  return MSL::seams.Anim_ChooseDenyMove && defender && opponent ? MSL::seams.Anim_ChooseDenyMove(defender, opponent)
                                                                : 0;
}
void Anim_CancelDeny(GAME_ACTOR* actor) {
  if (MSL::seams.Anim_CancelDeny && actor) MSL::seams.Anim_CancelDeny(actor);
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
void MultiAnim_AddMatchupCounter(GAME_ACTOR* player, int32_t counter, int32_t value) {
  if (!player) return;
  if (MSL::seams.Ball_AddMatchupCounter) {
    MSL::seams.Ball_AddMatchupCounter(player, counter, value);
  } else {
    Ball_AddMatchupCounter(player, counter, value);
  }
}
GAME_ACTOR* MultiAnim_GetBallLastPasser() {
  return MSL::seams.Ball_GetLastPasser ? MSL::seams.Ball_GetLastPasser() : nullptr;
}
uint32_t MultiAnim_GetBallFlagWord() { return MSL::seams.Ball_GetFlagWord ? MSL::seams.Ball_GetFlagWord() : 0u; }
int32_t MultiAnim_GetPointValue(int32_t kind) {
  if (MSL::seams.Rules_GetPointValue) return MSL::seams.Rules_GetPointValue(kind);
  return kind == 0 ? 2 : (kind == 1 ? 3 : 0);
}
int32_t MultiAnim_GetMatchupFlag(int32_t flag) {
  return MSL::seams.Rules_GetMatchupFlag ? MSL::seams.Rules_GetMatchupFlag(flag) : 0;
}
int32_t MultiAnim_GetNewestShotEvent(int32_t* out_counter, int32_t* out_payload_kind) {
  return MSL::seams.Rules_GetNewestShotEvent && out_counter && out_payload_kind
             ? MSL::seams.Rules_GetNewestShotEvent(out_counter, out_payload_kind)
             : 0;
}
void MultiAnim_DrawGameTextLine(float x, float y, const char* text) {
  if (MSL::seams.GameText_DrawLine && text) MSL::seams.GameText_DrawLine(x, y, text);
}

// Shots, free throws, the lane count and dead balls.
void MultiAnim_SetShotMeterOwner(int32_t owner) {
  if (MSL::seams.ShotMeter_SetOwner) MSL::seams.ShotMeter_SetOwner(owner);
}
void MultiAnim_UpdateShotMeter(GAME_ACTOR* actor) {
  if (MSL::seams.ShotMeter_Update) MSL::seams.ShotMeter_Update(actor);
}
int32_t MultiAnim_ShotMeterHasActiveUser() {
  return MSL::seams.ShotMeter_HasActiveUser ? MSL::seams.ShotMeter_HasActiveUser() : 0;
}
float MultiAnim_GetShotMeterTiming() { return MSL::seams.ShotMeter_GetTiming ? MSL::seams.ShotMeter_GetTiming() : 1.0f; }
int32_t MultiAnim_IsShotMeterFixedRelease() {
  return MSL::seams.ShotMeter_IsFixedRelease ? MSL::seams.ShotMeter_IsFixedRelease() : 0;
}
void MultiAnim_ShowShotMeterFeedback(float accuracy) {
  if (MSL::seams.ShotMeter_ShowFeedback) MSL::seams.ShotMeter_ShowFeedback(accuracy);
}
int32_t MultiAnim_GetMatchEventSubject() {
  return MSL::seams.Main_GetMatchEventSubject ? MSL::seams.Main_GetMatchEventSubject() : 0;
}
void MultiAnim_ReleaseShotThroughRules(int32_t timing_class, GAME_ACTOR* shooter, GAME_BALL* ball, int32_t direction,
                                       float accuracy, int32_t shot_word, int32_t flags) {
  if (MSL::seams.Rules_ReleaseShot)
    MSL::seams.Rules_ReleaseShot(timing_class, shooter, ball, direction, accuracy, shot_word, flags);
}
const MULTIANIM_SHOT_ENTRY* MultiAnim_ChooseShotEntry(GAME_ACTOR* actor, const uint32_t* choice,
                                                      MULTIANIM_SHOT_CHOICE* out) {
  return MSL::seams.Ball_ChooseShotEntry && out ? MSL::seams.Ball_ChooseShotEntry(actor, choice, out) : nullptr;
}
void MultiAnim_StartPartnerShotState(GAME_ACTOR* actor, GAME_ACTOR* partner, float start_value, int32_t heading,
                                     float dx, float dz) {
  if (MSL::seams.Anim_StartPartnerShotState)
    MSL::seams.Anim_StartPartnerShotState(actor, partner, 1, start_value, heading, dx, dz, 0, 1);
}
void MultiAnim_CallLaneViolation(GAME_ACTOR* actor) {
  if (MSL::seams.Rules_CallLaneViolation) {
    MSL::seams.Rules_CallLaneViolation(actor);
  } else if (actor && actor->team == Rules_GetState()->offence) {
    Rules_CallOffensiveLaneViolation(actor);
  } else {
    Rules_CallDefensiveLaneViolation(nullptr, nullptr, actor);
  }
}
int32_t MultiAnim_IsInShotState(const GAME_ACTOR* actor) {
  return MSL::seams.Rules_IsInShotState && actor ? MSL::seams.Rules_IsInShotState(actor) : 0;
}
int32_t MultiAnim_GetLaneOption() { return MSL::seams.GameMode_GetLaneOption ? MSL::seams.GameMode_GetLaneOption() : 0; }
int32_t MultiAnim_HasMarkedEntry(const GAME_ACTOR* actor) {
  return MSL::seams.Behavior_HasMarkedEntry && actor ? MSL::seams.Behavior_HasMarkedEntry(actor) : 0;
}
int32_t MultiAnim_StepDeadMotion(GAME_BALL* ball, float position[4]) {
  return MSL::seams.Ball_StepDeadMotion ? MSL::seams.Ball_StepDeadMotion(ball, position)
                                        : Ball_StepDeadMotion(ball, position);
}
void MultiAnim_PlayBounceSound(GAME_BALL* ball) {
  if (MSL::seams.Ball_PlayBounceSound) MSL::seams.Ball_PlayBounceSound(ball);
}
void MultiAnim_EndShot(GAME_BALL* ball) {
  if (MSL::seams.Rules_OnShotEnded) MSL::seams.Rules_OnShotEnded(ball);
}
void MultiAnim_ClearDeadBallReactions() {
  if (MSL::seams.CourtEval_ClearDeadBallReactions) MSL::seams.CourtEval_ClearDeadBallReactions();
}
void MultiAnim_PostBallDeadEvent(GAME_BALL* ball) {
  if (MSL::seams.Presentation_PostBallDeadEvent) MSL::seams.Presentation_PostBallDeadEvent(ball);
}
void MultiAnim_NoteDeadBall(GAME_BALL* ball) {
  if (MSL::seams.Rules_NoteDeadBall) MSL::seams.Rules_NoteDeadBall(ball);
}
void MultiAnim_ClearTeamDeadBallWords() {
  if (MSL::seams.Behavior_ClearTeamDeadBallWords) MSL::seams.Behavior_ClearTeamDeadBallWords();
}
int32_t MultiAnim_GetStickSide(const GAME_ACTOR* actor) {
  return MSL::seams.Player_GetStickSide && actor ? MSL::seams.Player_GetStickSide(actor) : 0;
}
void MultiAnim_GetShotTendencies(const GAME_ACTOR* actor, float out[2]) {
  out[0] = out[1] = 0.0f;
  if (MSL::seams.Player_GetShotTendencies && actor) MSL::seams.Player_GetShotTendencies(actor, out);
}
float MultiAnim_GetUserEntry(int32_t user_slot, int32_t entry) {
  return MSL::seams.Input_GetUserEntry && user_slot >= 0 ? MSL::seams.Input_GetUserEntry(user_slot, entry) : 0.0f;
}
int32_t MultiAnim_PickSignature(GAME_ACTOR* actor, int32_t category, MULTIANIM_SIGNATURE_PICK* out) {
  if (!actor || !out) return 0;
  return MSL::seams.Ball_PickSignatureAnimation ? MSL::seams.Ball_PickSignatureAnimation(actor, category, out)
                                                : Ball_PickSignatureAnimation(actor, category, out);
}
int32_t MultiAnim_GetShotHeadingOffset(GAME_ACTOR* actor, const MULTIANIM_SIGNATURE_PICK* pick) {
  if (MSL::seams.Ball_GetShotHeadingOffset) return MSL::seams.Ball_GetShotHeadingOffset(actor, pick);
  const ANIM_CLIP* clip = pick && pick->mirrored && pick->mirrored_animation ? pick->mirrored_animation
                                                                             : (pick ? pick->animation : nullptr);
  return Ball_GetShotHeadingOffset(actor, clip, 0, 0.0f);
}
void MultiAnim_SetUpShotRecord(GAME_ACTOR* actor, int32_t kind, int32_t record_kind) {
  if (MSL::seams.Ball_SetUpShotRecord) MSL::seams.Ball_SetUpShotRecord(actor, kind, record_kind);
}
void MultiAnim_SetShotSignature(GAME_ACTOR* actor, const MULTIANIM_SIGNATURE_PICK* pick) {
  if (MSL::seams.Ball_SetShotSignature) {
    MSL::seams.Ball_SetShotSignature(actor, pick);
  } else {
    Ball_SetShotSignature(actor, pick);
  }
}
int32_t MultiAnim_UpdateShotState(GAME_ACTOR* actor) {
  return MSL::seams.Rules_UpdateHoldState27A ? MSL::seams.Rules_UpdateHoldState27A(actor) : 0;
}
void MultiAnim_FinishShotStateStart(GAME_ACTOR* actor) {
  if (MSL::seams.Ball_FinishShotStateStart) {
    MSL::seams.Ball_FinishShotStateStart(actor);
  } else {
    Ball_FinishShotStateStart(actor);
  }
}
void MultiAnim_BindShot(MULTIANIM_SHOT_RECORD* shot_record, GAME_ACTOR* shooter) {
  if (MSL::seams.Ball_BindShot) MSL::seams.Ball_BindShot(shot_record, shooter);
}
void MultiAnim_RecordShotContext(MULTIANIM_SHOT_RECORD* shot_record, GAME_ACTOR* shooter) {
  if (MSL::seams.Ball_RecordShotContext) MSL::seams.Ball_RecordShotContext(shot_record, shooter);
}
void MultiAnim_PushReboundJob(int32_t group, int32_t behaviour, const float spot[4]) {
  if (MSL::seams.Behavior_PushReboundJob) MSL::seams.Behavior_PushReboundJob(group, behaviour, spot);
}
void MultiAnim_PostShotEvent(GAME_ACTOR* shooter) {
  if (MSL::seams.Presentation_PostShotEvent) MSL::seams.Presentation_PostShotEvent(shooter);
}
int32_t MultiAnim_CallShotReleasedHook(MULTIANIM_SHOT_RECORD* shot_record, GAME_ACTOR* shooter) {
  return MSL::seams.GameType_OnShotReleased ? MSL::seams.GameType_OnShotReleased(shot_record, shooter) : 0;
}
void MultiAnim_SetUpShotState(GAME_ACTOR* actor) {
  if (MSL::seams.Ball_SetUpShotState) MSL::seams.Ball_SetUpShotState(actor);
}
const ANIM_CLIP* MultiAnim_PickShotAnimation(GAME_ACTOR* actor, const MULTIANIM_SIGNATURE_PICK* choice) {
  if (MSL::seams.Ball_PickShotAnimation) return MSL::seams.Ball_PickShotAnimation(actor, choice);
  return Ball_PickShotAnimation(Player_GetScriptRecord(actor), actor, nullptr, choice);
}
void MultiAnim_StartShotScriptPart(GAME_ACTOR* actor, const ANIM_CLIP* animation) {
  if (MSL::seams.Rules_StartShotScriptPart) MSL::seams.Rules_StartShotScriptPart(actor, animation);
}
void MultiAnim_SetReleasePoint(GAME_ACTOR* actor, int32_t heading) {
  if (MSL::seams.Ball_GetReleasePoint) MSL::seams.Ball_GetReleasePoint(actor, heading);
}
void MultiAnim_EnterShootAction(GAME_ACTOR* actor) {
  if (MSL::seams.TeamAI_EnterShootAction) MSL::seams.TeamAI_EnterShootAction(actor);
}
int32_t MultiAnim_SetUpJumpShotFlight(GAME_ACTOR* actor, int32_t kind, int32_t choice) {
  return MSL::seams.Ball_SetUpJumpShotFlight ? MSL::seams.Ball_SetUpJumpShotFlight(actor, kind, choice) : 0;
}
void MultiAnim_EndFlag5Phase(GAME_ACTOR* actor) {
  if (MSL::seams.Anim_EndFlag5Phase) MSL::seams.Anim_EndFlag5Phase(actor);
}
int32_t MultiAnim_IsScriptShotActive(GAME_ACTOR* actor) {
  if (MSL::seams.Ball_IsScriptShotActive) return MSL::seams.Ball_IsScriptShotActive(actor);
  Ball_TryLooseHandleFlag(actor);
  return Ball_IsScriptShotActive(actor);
}
void MultiAnim_NoteScriptShot(GAME_ACTOR* actor) {
  if (MSL::seams.GameType_NoteScriptShot) MSL::seams.GameType_NoteScriptShot(actor);
}
int32_t MultiAnim_ArePlayersSettled() {
  return MSL::seams.Rules_ArePlayersSettled ? MSL::seams.Rules_ArePlayersSettled() : 0;
}
int32_t MultiAnim_MayEndStoppage() {
  return MSL::seams.Rules_MayEndStoppage ? MSL::seams.Rules_MayEndStoppage() : 0;
}
int32_t MultiAnim_IsScriptGlobalSet(int32_t global) {
  return MSL::seams.Script_IsGlobalSet ? MSL::seams.Script_IsGlobalSet(global) : 0;
}
void MultiAnim_SetScriptGlobal(int32_t global, int32_t value) {
  if (MSL::seams.Script_SetGlobalNumber) MSL::seams.Script_SetGlobalNumber(global, value);
}
uint32_t MultiAnim_GetInputPressed(int32_t slot) {
  return MSL::seams.Online_GetInputPressed ? MSL::seams.Online_GetInputPressed(slot) : 0u;
}
void MultiAnim_SetPresentationPhase(int32_t value) {
  if (MSL::seams.Presentation_SetPhaseWord) MSL::seams.Presentation_SetPhaseWord(value);
}
void MultiAnim_ResetRefereeFocus() {
  if (MSL::seams.Behavior_ResetRefereeFocus) MSL::seams.Behavior_ResetRefereeFocus();
}
// A test may stand in for the referees' reaction; else the referees' own.
void MultiAnim_RunRefereeEvent4Reaction() {
  if (MSL::seams.MultiAnim_RefereeEvent4Reaction) return MSL::seams.MultiAnim_RefereeEvent4Reaction();
  MultiAnim_RefereeEvent4Reaction();
}
void MultiAnim_StartPlayTransition() {
  if (MSL::seams.ScriptBind_StartPlayTransition) MSL::seams.ScriptBind_StartPlayTransition();
}
float MultiAnim_GetShotReleaseTiming(const MULTIANIM_SHOT_RECORD* shot, float default_timing) {
  return MSL::seams.Ball_GetShotTiming ? MSL::seams.Ball_GetShotTiming(shot, default_timing) : default_timing;
}
int32_t MultiAnim_GetTimingClass(const GAME_ACTOR* shooter, float timing) {
  return MSL::seams.TeamAI_GetTimingClass ? MSL::seams.TeamAI_GetTimingClass(shooter, timing) : 0;
}
void MultiAnim_SignalShotTiming(GAME_ACTOR* actor, int32_t timing_class) {
  if (MSL::seams.TeamAI_SignalShotTiming) MSL::seams.TeamAI_SignalShotTiming(actor, timing_class);
}
void MultiAnim_NoteBallTouch(GAME_ACTOR* actor, GAME_BALL* ball) {
  if (MSL::seams.Rules_NoteBallTouch) MSL::seams.Rules_NoteBallTouch(actor, ball);
}
void MultiAnim_PopUpBall(GAME_BALL* ball) {
  if (MSL::seams.Ball_PopUpRandomly) MSL::seams.Ball_PopUpRandomly(ball);
}
void MultiAnim_StartLooseBall(GAME_ACTOR* actor, GAME_BALL* ball, float value) {
  if (MSL::seams.Rules_StartLooseBall) MSL::seams.Rules_StartLooseBall(actor, ball, value);
}
void MultiAnim_NoteDeflector(GAME_ACTOR* actor) {
  if (MSL::seams.Stats_NoteDeflector) MSL::seams.Stats_NoteDeflector(actor);
}
int32_t MultiAnim_ChooseMoveTarget(GAME_ACTOR* actor, int32_t move, int32_t argument, int32_t out_choice[28]) {
  return MSL::seams.Ball_ChooseMoveTarget ? MSL::seams.Ball_ChooseMoveTarget(actor, move, argument, out_choice) : 0;
}
const ANIM_STATE_DESC* MultiAnim_GetMoveRecordState() {
  return MSL::seams.Anim_GetMoveRecordState ? MSL::seams.Anim_GetMoveRecordState() : nullptr;
}
void MultiAnim_AdvanceRecorder(GAME_BALL* ball, float dt) {
  if (MSL::seams.Ball_AdvanceRecorder) {
    MSL::seams.Ball_AdvanceRecorder(ball, dt);
  } else {
    Ball_AdvanceRecorder(ball, dt);
  }
}
int32_t MultiAnim_GetRecordedState(const GAME_BALL* ball, float t, BALL_KINEMATIC_STATE* out, int32_t* out_state) {
  if (!out || !out_state) return 0;
  return MSL::seams.Ball_GetRecordedState ? MSL::seams.Ball_GetRecordedState(ball, t, out, out_state)
                                          : Ball_GetRecordedState(out, nullptr, ball, t, out_state);
}
void MultiAnim_MarkFootEvent(GAME_ACTOR* actor) {
  if (MSL::seams.Ball_MarkFootEvent)
    MSL::seams.Ball_MarkFootEvent(actor);
  else
    Ball_MarkFootEvent(actor);
}
int32_t MultiAnim_GetSlotFacingOffset(const GAME_ACTOR* actor) {
  return MSL::seams.Ball_GetSlotFacingOffset ? MSL::seams.Ball_GetSlotFacingOffset(actor) : 0;
}
int32_t MultiAnim_MatchFollowUpRow(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                                   const MULTIANIM_FOLLOW_UP_ROW* rows, int32_t count, uint32_t mask, uint32_t value) {
  return MSL::seams.Ball_MatchFollowUpRow ? MSL::seams.Ball_MatchFollowUpRow(actor, request, rows, count, mask, value)
                                          : -1;
}
void MultiAnim_StartFollowUpPair(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                                 const MULTIANIM_FOLLOW_UP_ROW* row) {
  if (MSL::seams.Ball_StartFollowUpPair) MSL::seams.Ball_StartFollowUpPair(actor, request, row);
}
void MultiAnim_StartFollowUpSingle(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                                   const MULTIANIM_FOLLOW_UP_ROW* row) {
  if (MSL::seams.Ball_StartFollowUpSingle) MSL::seams.Ball_StartFollowUpSingle(actor, request, row);
}
void MultiAnim_NoteActorAction(GAME_ACTOR* actor) {
  if (MSL::seams.CourtEval_NoteActorAction) MSL::seams.CourtEval_NoteActorAction(actor);
}
int32_t MultiAnim_GetParticipantVector(const ANIM_CLIP* animation, int32_t index, float out[4]) {
  return MSL::seams.Anim_GetParticipantVector && out ? MSL::seams.Anim_GetParticipantVector(animation, index, out) : 0;
}
int32_t MultiAnim_PredictBall(float t, float out_position[4]) {
  if (!out_position) return 0;
  return MSL::seams.Ball_PredictState ? MSL::seams.Ball_PredictState(t, out_position)
                                      : Ball_PredictState(Ball_GetCurrentBall(), out_position, t);
}
float MultiAnim_GetReachHeight(const GAME_ACTOR* actor) {
  return MSL::seams.Player_GetReachHeight ? MSL::seams.Player_GetReachHeight(actor) : INFINITY;
}
void MultiAnim_TryChaseLooseBall(GAME_ACTOR* actor, GAME_BALL* ball, int32_t mode) {
  if (MSL::seams.Rules_TryChaseLooseBall) MSL::seams.Rules_TryChaseLooseBall(actor, ball, mode);
}
int32_t MultiAnim_IsScriptStateDone(GAME_ACTOR* actor) {
  return MSL::seams.Ball_IsScriptStateDone ? MSL::seams.Ball_IsScriptStateDone(actor) : 0;
}
void MultiAnim_LaunchLob(BALL_KINEMATIC_STATE* state, const float target[4], float time, int32_t lob) {
  if (!state || !target) return;
  if (MSL::seams.Ball_LaunchLob) {
    MSL::seams.Ball_LaunchLob(state, target, time, lob);
  } else {
    Ball_LaunchLob(state, target, time, lob);
  }
}
void MultiAnim_LaunchBounce(BALL_KINEMATIC_STATE* state, const float target[4], float time) {
  if (!state || !target) return;
  if (MSL::seams.Ball_LaunchBounce) {
    MSL::seams.Ball_LaunchBounce(state, target, time);
  } else {
    Ball_LaunchBounce(state, target, time);
  }
}
void MultiAnim_CatchNow(GAME_BALL* ball, GAME_ACTOR* receiver) {
  if (MSL::seams.Ball_CatchNow && ball) MSL::seams.Ball_CatchNow(ball, receiver);
}
void MultiAnim_AttachToCatcher(GAME_ACTOR* receiver, GAME_BALL* ball, int32_t flag) {
  if (MSL::seams.Ball_AttachToCatcher && ball) MSL::seams.Ball_AttachToCatcher(receiver, ball, flag);
}
void MultiAnim_SetShotClockGrace(GAME_BALL* ball) {
  if (MSL::seams.Ball_SetShotClockGrace && ball) MSL::seams.Ball_SetShotClockGrace(ball);
}
int32_t MultiAnim_GetHandTransformBlend(const ANIM_CLIP* clip, int32_t hand, float time, float blend, float out[4],
                                        float orientation[4]) {
  return MSL::seams.Ball_GetHandTransformBlend && clip && out && orientation
             ? MSL::seams.Ball_GetHandTransformBlend(clip, hand, time, blend, out, orientation)
             : 0;
}
int32_t MultiAnim_GetHandTransform(const GAME_ACTOR* owner, int32_t hand, float out[4], float orientation[4]) {
  return MSL::seams.Ball_GetHandTransform && owner && out && orientation
             ? MSL::seams.Ball_GetHandTransform(owner, hand, out, orientation)
             : 0;
}
int32_t MultiAnim_AttachBallToBone(const ANIM_CLIP* clip, float time, float out[4], float orientation[4]) {
  return MSL::seams.Ball_AttachToBone && clip && out && orientation
             ? MSL::seams.Ball_AttachToBone(clip, time, out, orientation)
             : 0;
}
int32_t MultiAnim_GetVelocityHeading(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  return MSL::seams.Ball_GetVelocityHeading ? MSL::seams.Ball_GetVelocityHeading(actor) : Ball_GetVelocityHeading(actor);
}
int32_t MultiAnim_IsCatchAllowed(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  return MSL::seams.Rules_IsCatchAllowed ? MSL::seams.Rules_IsCatchAllowed(passer, receiver) : 0;
}
void MultiAnim_OnPassCaught(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (MSL::seams.Rules_OnPassCaught) MSL::seams.Rules_OnPassCaught(passer, receiver);
}

void MultiAnim_NotifyPassIntent(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* decision, uint64_t mask) {
  if (MSL::seams.TeamAI_NotifyPassIntent)
    MSL::seams.TeamAI_NotifyPassIntent(passer, receiver, decision, static_cast<uint32_t>(mask),
                                       static_cast<uint32_t>(mask >> 32));
}
void MultiAnim_PredictCatch(GAME_ACTOR* receiver, PASS_CATCH_ESTIMATE* out, const MOVE_DECISION* decision) {
  if (!out) return;
  *out = PASS_CATCH_ESTIMATE{};
  out->point[3] = 1.0f;
  if (MSL::seams.Anim_PredictCatch && MSL::seams.Anim_PredictCatch(receiver, out, decision)) return;
  if (receiver && receiver->physics) std::memcpy(out->point, receiver->physics->position, sizeof out->point);
  out->time = 0.0f;
}
void MultiAnim_SetCatchPoint(MOVE_DECISION* decision, const PASS_CATCH_ESTIMATE* estimate, GAME_ACTOR* receiver) {
  if (!decision || !estimate) return;
  if (MSL::seams.TeamAI_SetCatchPoint) return MSL::seams.TeamAI_SetCatchPoint(decision, estimate, receiver);
  std::memcpy(decision->catch_point, estimate->point, sizeof decision->catch_point);
}
void MultiAnim_StartCatchReaction(GAME_ACTOR* receiver, GAME_BALL* ball, const MOVE_DECISION* decision,
                                  const PASS_CATCH_ESTIMATE* estimate) {
  if (!receiver) return;
  if (MSL::seams.Anim_StartCatchReaction) return MSL::seams.Anim_StartCatchReaction(receiver, ball, decision, estimate);
  // Unset: the receiver waits for the ball at the estimate's point and time.
  if (estimate) Anim_ScheduleCatch(receiver, ball, GameTimer_GetRootSeconds() + estimate->time, estimate->point);
}
void MultiAnim_StartLobReceiver(GAME_ACTOR* receiver, const MOVE_DECISION* decision, float release_time,
                                const float release_spot[4], float speed) {
  if (MSL::seams.Anim_StartLobReceiver && receiver)
    MSL::seams.Anim_StartLobReceiver(receiver, decision, release_time, release_spot, speed);
}
int32_t MultiAnim_GetUserSlotValue6(int32_t user_slot) {
  return MSL::seams.GameMode_GetUserSlotValue6 ? MSL::seams.GameMode_GetUserSlotValue6(user_slot) : 0;
}
void MultiAnim_NotifyGiveAndGo(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (MSL::seams.Drill_NotifyGiveAndGo) MSL::seams.Drill_NotifyGiveAndGo(passer, receiver);
}
void MultiAnim_OnPassInFlight(GAME_ACTOR* passer, GAME_ACTOR* receiver, GAME_BALL* ball, int32_t kind,
                              const float target[4], int32_t catch_class, uint32_t flags) {
  if (MSL::seams.CourtEval_OnPassInFlight)
    MSL::seams.CourtEval_OnPassInFlight(passer, receiver, ball, kind, target, catch_class, flags);
}
void MultiAnim_PrepareCatch(GAME_ACTOR* receiver, const float from[4], float time, int32_t lob) {
  if (!receiver) return;
  if (MSL::seams.Actor_PrepareCatch) return MSL::seams.Actor_PrepareCatch(receiver, from, time, lob, 0);
  // Unset: the receiver waits for the current ball at its planned catch point.
  if (GAME_BALL* ball = Ball_GetCurrentBall()) Anim_ScheduleCatch(receiver, ball, GameTimer_GetRootSeconds() + time, ball->catch_point);
}
void MultiAnim_SetPassShooter(int32_t kind, GAME_BALL* ball, GAME_ACTOR* passer) {
  if (MSL::seams.Ball_SetShooter && ball) MSL::seams.Ball_SetShooter(kind, ball, passer);
}
int32_t MultiAnim_GetCameraKind() { return MSL::seams.Camera_GetCurrentKind ? MSL::seams.Camera_GetCurrentKind() : 0; }
void MultiAnim_RequestCameraKind(int32_t kind, int32_t priority, const char* source, int32_t line) {
  if (MSL::seams.Camera_RequestKind) MSL::seams.Camera_RequestKind(kind, priority, source, line);
}
void MultiAnim_RequestCameraCut() {
  if (MSL::seams.Camera_RequestCut) MSL::seams.Camera_RequestCut();
}
int32_t MultiAnim_GetPresentationOption(int32_t entry) {
  return MSL::seams.Presentation_GetOptionFlag ? MSL::seams.Presentation_GetOptionFlag(entry) : 0;
}
int32_t MultiAnim_TestOverlayMode() { return MSL::seams.Overlay_TestModeFlags ? MSL::seams.Overlay_TestModeFlags() : 0; }
void* MultiAnim_FindFloorScene(uint32_t name_hash, uint32_t type_hash) {
  return MSL::seams.Gfx_FindFloorScene ? MSL::seams.Gfx_FindFloorScene(name_hash, type_hash) : nullptr;
}
void MultiAnim_EvalPathSpline(const uint32_t points[4], float out_position[4], float out_tangent[4], float t) {
  if (MSL::seams.Ball_EvalPathSpline) return MSL::seams.Ball_EvalPathSpline(points, out_position, out_tangent, t);
  Ball_EvalPathSpline(points, out_position, out_tangent, t);
}
void MultiAnim_ResetPlayerModelState() {
  if (MSL::seams.Player_ResetModelState) MSL::seams.Player_ResetModelState();
}
int32_t MultiAnim_HasSpecialEntry(const GAME_ACTOR* actor) {
  return MSL::seams.Behavior_HasSpecialEntry && actor ? MSL::seams.Behavior_HasSpecialEntry(actor) : 0;
}
GAME_ACTOR* MultiAnim_GetRulesEventActor() {
  return MSL::seams.Rules_GetEventActor ? MSL::seams.Rules_GetEventActor() : nullptr;
}
int32_t MultiAnim_GetScenePartCount(void* scene) {
  return MSL::seams.Gfx_GetScenePartCount && scene ? MSL::seams.Gfx_GetScenePartCount(scene) : 0;
}
uint32_t MultiAnim_GetScenePartHash(void* scene, int32_t part) {
  return MSL::seams.Gfx_GetScenePartHash && scene ? MSL::seams.Gfx_GetScenePartHash(scene, part) : 0u;
}
void MultiAnim_HideScenePart(void* scene, int32_t part) {
  if (MSL::seams.Gfx_HideScenePart && scene) MSL::seams.Gfx_HideScenePart(scene, part);
}
void MultiAnim_SetScenePartColour(void* scene, int32_t part, uint32_t parameter_hash, uint32_t argb) {
  if (MSL::seams.Gfx_SetScenePartColour && scene) MSL::seams.Gfx_SetScenePartColour(scene, part, parameter_hash, argb);
}
void MultiAnim_PoseFloorScene(void* scene, int32_t attack_direction) {
  if (MSL::seams.Gfx_PoseFloorScene && scene) MSL::seams.Gfx_PoseFloorScene(scene, attack_direction);
}
void MultiAnim_DrawFloorScene(void* scene, void* context, uint32_t texture_parameter, const void* fan,
                              int32_t vertex_count) {
  if (MSL::seams.Gfx_DrawFloorScene && scene)
    MSL::seams.Gfx_DrawFloorScene(scene, context, texture_parameter, fan, vertex_count);
}
int32_t MultiAnim_GetCourtZone(const GAME_ACTOR* actor) {
  return MSL::seams.CourtEval_GetCourtZone && actor ? MSL::seams.CourtEval_GetCourtZone(actor) : 0;
}
int32_t MultiAnim_GetMatchStartPhase() {
  return MSL::seams.Ball_GetMatchStartPhase ? MSL::seams.Ball_GetMatchStartPhase() : 0;
}
int32_t MultiAnim_TestPresentationFreePlay() {
  return MSL::seams.Presentation_TestFreePlay ? MSL::seams.Presentation_TestFreePlay() : 0;
}
int32_t MultiAnim_GetOverrideKind(int32_t out_flags[2]) {
  out_flags[0] = out_flags[1] = 0;
  return MSL::seams.GameMode_GetOverrideKind ? MSL::seams.GameMode_GetOverrideKind(out_flags) : 0;
}
void MultiAnim_ResyncLocomotion(GAME_ACTOR* actor) {
  if (MSL::seams.Anim_ResyncLocomotion) MSL::seams.Anim_ResyncLocomotion(actor);
}
void MultiAnim_ReapplyPlaybackCurve(GAME_ACTOR* actor) {
  if (MSL::seams.Anim_ReapplyPlaybackCurve) MSL::seams.Anim_ReapplyPlaybackCurve(actor);
}
void MultiAnim_ResetPlayback(GAME_ACTOR* actor) {
  if (MSL::seams.Anim_ResetPlayback) MSL::seams.Anim_ResetPlayback(actor);
}
void MultiAnim_ResetCourtStates() {
  if (MSL::seams.Actor_ResetBallHolderState) MSL::seams.Actor_ResetBallHolderState();
  if (MSL::seams.Arena_ResetCourtState) MSL::seams.Arena_ResetCourtState();
  if (MSL::seams.Presentation_ResetCourtState) MSL::seams.Presentation_ResetCourtState();
}
void MultiAnim_ResetAIState(GAME_ACTOR* actor) {
  if (MSL::seams.Behavior_ResetAIState) MSL::seams.Behavior_ResetAIState(actor);
}
int32_t MultiAnim_GetGameFlowWord() {
  return MSL::seams.Script_GetGameFlowWord ? MSL::seams.Script_GetGameFlowWord() : 0;
}
void MultiAnim_StartPlayerReaction(GAME_ACTOR* actor, int32_t reaction) {
  if (MSL::seams.Player_StartReaction && actor) MSL::seams.Player_StartReaction(actor, reaction);
}
void MultiAnim_ChargeActionEnergy(GAME_ACTOR* actor, int32_t kind) {
  if (MSL::seams.Player_ChargeActionEnergy && actor) MSL::seams.Player_ChargeActionEnergy(actor, kind);
}
float MultiAnim_GetBoxOutPushValue(const GAME_ACTOR* actor) {
  return MSL::seams.TeamAI_GetBoxOutPushValue && actor ? MSL::seams.TeamAI_GetBoxOutPushValue(actor) : 0.0f;
}
int32_t MultiAnim_DrawRefereeCall(GAME_ACTOR* actor, int32_t kind, float chance) {
  if (!actor) return 0;
  return MSL::seams.Rules_DrawRefereeCall ? MSL::seams.Rules_DrawRefereeCall(actor, kind, chance)
                                          : Rules_DrawRefereeCall(actor, kind, chance);
}
int32_t MultiAnim_GetReachInBlock() { return MSL::seams.Rules_GetReachInBlock ? MSL::seams.Rules_GetReachInBlock() : 0; }
float Player_GetReachSkillFactor(GAME_ACTOR* actor, int32_t kind) {
  return MSL::seams.Player_GetReachSkillFactor && actor ? MSL::seams.Player_GetReachSkillFactor(actor, kind) : 1.0f;
}
int32_t MultiAnim_GetTeamSituation(const TEAM_GAME_RECORD* team, MULTIANIM_TEAM_SITUATION* out) {
  return MSL::seams.Rules_GetTeamSituation && out ? MSL::seams.Rules_GetTeamSituation(team, out) : 0;
}
GAME_ACTOR* MultiAnim_GetSetPlayReceiver(const TEAM_GAME_RECORD* team) {
  return MSL::seams.Rules_GetSetPlayReceiver ? MSL::seams.Rules_GetSetPlayReceiver(team) : nullptr;
}
int32_t MultiAnim_TakesAreaPasses(const TEAM_GAME_RECORD* team) {
  return MSL::seams.Rules_TakesAreaPasses ? MSL::seams.Rules_TakesAreaPasses(team) : 0;
}
GAME_ACTOR* MultiAnim_GetDesignatedReceiver() {
  return MSL::seams.Rules_GetDesignatedReceiver ? MSL::seams.Rules_GetDesignatedReceiver() : nullptr;
}
int32_t MultiAnim_GetModifiedRating(int32_t rating) {
  const int32_t curve = MSL::seams.GameMode_GetRatingCurve ? MSL::seams.GameMode_GetRatingCurve(rating) : 0;
  return std::clamp(rating + curve, 0, 99);
}
float MultiAnim_ScorePostRole(const GAME_ACTOR* passer, const GAME_ACTOR* candidate) {
  return MSL::seams.TeamAI_ScorePostRole ? MSL::seams.TeamAI_ScorePostRole(passer, candidate) : 0.0f;
}
float MultiAnim_ScoreInboundRole(const GAME_ACTOR* passer, const GAME_ACTOR* candidate) {
  return MSL::seams.TeamAI_ScoreInboundRole ? MSL::seams.TeamAI_ScoreInboundRole(passer, candidate) : 0.0f;
}
int32_t MultiAnim_CanLobReach(const GAME_ACTOR* passer, const GAME_ACTOR* candidate) {
  return MSL::seams.TeamAI_CanLobReach ? MSL::seams.TeamAI_CanLobReach(passer, candidate) : 0;
}
int32_t MultiAnim_IsCutting(const GAME_ACTOR* candidate) {
  return MSL::seams.TeamAI_IsCutting ? MSL::seams.TeamAI_IsCutting(candidate) : 0;
}
int32_t MultiAnim_IsBackcourtExempt(const GAME_ACTOR* passer) {
  return MSL::seams.TeamAI_IsBackcourtExempt ? MSL::seams.TeamAI_IsBackcourtExempt(passer) : 1;
}
float MultiAnim_RayFraction(const GAME_ACTOR* passer, int32_t heading, float length) {
  return MSL::seams.TeamAI_RayFraction ? MSL::seams.TeamAI_RayFraction(passer, heading, length) : 0.0f;
}
void MultiAnim_GetActorPhysicsTarget(const GAME_ACTOR* actor, float out[4]) {
  if (!out) return;
  if (MSL::seams.Ball_GetActorPhysicsTarget && MSL::seams.Ball_GetActorPhysicsTarget(actor, out)) return;
  for (int32_t k = 0; k < 4; ++k) out[k] = actor && actor->physics ? actor->physics->position[k] : 0.0f;
}
int32_t MultiAnim_UpdateHandoffBall(GAME_ACTOR* actor) {
  return MSL::seams.Ball_UpdateHandOffReceive ? MSL::seams.Ball_UpdateHandOffReceive(actor) : 1;
}
int32_t MultiAnim_CameraMayInbound() { return MSL::seams.Camera_MayInbound ? MSL::seams.Camera_MayInbound() : 1; }
int32_t MultiAnim_IsInboundReady(GAME_ACTOR* passer) {
  return MSL::seams.Behavior_IsInboundReady ? MSL::seams.Behavior_IsInboundReady(passer) : 1;
}
int32_t MultiAnim_IsControllerSlotFree(int32_t slot) {
  return MSL::seams.Online_IsControllerSlotFree ? MSL::seams.Online_IsControllerSlotFree(slot) : 1;
}
int32_t MultiAnim_GetCachedPassDecision(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* out) {
  return MSL::seams.TeamAI_GetCachedPassDecision && out ? MSL::seams.TeamAI_GetCachedPassDecision(passer, receiver, out)
                                                        : 0;
}
void MultiAnim_BuildSimplePassDecision(MOVE_DECISION* out, GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flags) {
  if (!out) return;
  if (MSL::seams.TeamAI_BuildSimplePassDecision) return MSL::seams.TeamAI_BuildSimplePassDecision(out, passer, receiver, flags);
  *out = MOVE_DECISION{};
  for (int32_t k = 0; k < 4; ++k) {
    out->predicted_point[k] = passer && passer->physics ? passer->physics->position[k] : 0.0f;
    out->target_point[k] = receiver && receiver->physics ? receiver->physics->position[k] : 0.0f;
  }
  out->predicted_point[1] = 0.0f;
}
GAME_ACTOR* MultiAnim_GetSpecialReceiver() {
  return MSL::seams.Rules_GetSpecialReceiver ? MSL::seams.Rules_GetSpecialReceiver() : nullptr;
}
int32_t MultiAnim_TestRuleEvent(int32_t a, int32_t b) {
  return MSL::seams.Rules_TestRuleEvent ? MSL::seams.Rules_TestRuleEvent(a, b) : 0;
}
int32_t MultiAnim_HasDirectorEvent(int32_t id) {
  return MSL::seams.Presentation_HasDirectorEvent ? MSL::seams.Presentation_HasDirectorEvent(id) : 0;
}
int32_t MultiAnim_CheckShotPossession() {
  return MSL::seams.Rules_CheckShotPossession ? MSL::seams.Rules_CheckShotPossession() : 0;
}
int32_t MultiAnim_SendOnCut(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag) {
  return MSL::seams.Anim_SendOnCut ? MSL::seams.Anim_SendOnCut(passer, receiver, flag) : 0;
}
int32_t MultiAnim_UpdateGatherer(GAME_ACTOR* actor) {
  return MSL::seams.Ball_UpdateGatherer ? MSL::seams.Ball_UpdateGatherer(actor) : 0;
}
void MultiAnim_FinishGatherer(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (MSL::seams.Ball_FinishGatherer)
    MSL::seams.Ball_FinishGatherer(actor, ended);
  else
    Ball_FinishCatchB(actor, ended);
}
int32_t MultiAnim_GetLowestUserValue() {
  return MSL::seams.Presentation_GetLowestUserValue ? MSL::seams.Presentation_GetLowestUserValue() : INT32_MAX;
}
int32_t MultiAnim_UpdateOffenceHold(GAME_ACTOR* holder) {
  return MSL::seams.Rules_UpdateHoldState31 ? MSL::seams.Rules_UpdateHoldState31(holder) : 0;
}
GAME_ACTOR* MultiAnim_PairDoubleTeamDefender(GAME_ACTOR* holder, GAME_ACTOR* defender) {
  return MSL::seams.Rules_PairDoubleTeamDefender ? MSL::seams.Rules_PairDoubleTeamDefender(holder, defender) : nullptr;
}
void MultiAnim_SetArenaTossTarget(const float point[4], float weight) {
  if (MSL::seams.Arena_SetTossTarget && point) MSL::seams.Arena_SetTossTarget(point, weight);
}

void MultiAnim_CallOffensiveFoul(GAME_ACTOR* partner, GAME_ACTOR* actor) {
  if (MSL::seams.Rules_CallOffensiveFoul) {
    MSL::seams.Rules_CallOffensiveFoul(partner, actor);
  } else {
    Rules_CallOffensiveFoul(partner, actor);
  }
}
// The defender's foul on the holder: the first actor holds the ball.
void MultiAnim_CallDefensiveFoul(GAME_ACTOR* partner, GAME_ACTOR* actor) {
  if (MSL::seams.Rules_CallDefensiveFoul) {
    MSL::seams.Rules_CallDefensiveFoul(partner, actor);
  } else {
    Rules_CallBallHandlerFoul(partner, actor);
  }
}
// Kind 4 is the shooting-foul draw.
void MultiAnim_CallContactFoul(int32_t kind, GAME_ACTOR* partner, GAME_ACTOR* actor) {
  if (MSL::seams.Rules_CallContactFoul) {
    MSL::seams.Rules_CallContactFoul(kind, partner, actor);
  } else {
    Rules_CallContactFoul(partner, actor, kind == 4 ? 1 : 0);
  }
}
int32_t Rules_PassesPartnerTest(GAME_ACTOR* actor) {
  return MSL::seams.Rules_PassesPartnerTest && actor ? MSL::seams.Rules_PassesPartnerTest(actor) : 0;
}
void Rules_RunContactStep(GAME_ACTOR* actor, GAME_BALL* ball, int32_t flag) {
  if (MSL::seams.Rules_RunContactStep && actor) MSL::seams.Rules_RunContactStep(actor, ball, flag);
}
int32_t Rules_HasPendingFoul() { return MSL::seams.Rules_HasPendingFoul ? MSL::seams.Rules_HasPendingFoul() : 0; }
void Rules_ResolvePendingFoul() {
  if (MSL::seams.Rules_ResolvePendingFoul) MSL::seams.Rules_ResolvePendingFoul();
}
int32_t Rules_GetPlayStateWord() { return MSL::seams.Rules_GetPlayStateWord ? MSL::seams.Rules_GetPlayStateWord() : 0; }
int32_t Rules_GetZoneOfPoint(const float point[4], float margin) {
  return MSL::seams.Rules_GetZoneOfPoint && point ? MSL::seams.Rules_GetZoneOfPoint(point, margin) : -1;
}
int32_t MultiAnim_GetOffBallMoveKind(const GAME_ACTOR* actor) {
  return MSL::seams.Player_GetOffBallMoveKind && actor ? MSL::seams.Player_GetOffBallMoveKind(actor) : -1;
}
int32_t MultiAnim_PassesDriftTest(const GAME_ACTOR* actor) {
  return MSL::seams.Actor_PassesDriftTest && actor ? MSL::seams.Actor_PassesDriftTest(actor) : 0;
}
float Anim_GetContestValue(GAME_ACTOR* actor, GAME_ACTOR* other, float factor) {
  return MSL::seams.Anim_GetContestValue && actor && other ? MSL::seams.Anim_GetContestValue(actor, other, factor) : 0.0f;
}
void Anim_FillReactionRecord(GAME_ACTOR* actor, const MULTIANIM_REACTION_RECORD* record) {
  if (MSL::seams.Anim_FillReactionRecord && actor && record) MSL::seams.Anim_FillReactionRecord(actor, record);
}
void Rules_OnHolderBumped(GAME_ACTOR* holder) {
  if (MSL::seams.Rules_OnHolderBumped && holder) MSL::seams.Rules_OnHolderBumped(holder);
}
void Anim_OnLanding(GAME_ACTOR* actor, int32_t arg) {
  if (MSL::seams.Anim_OnLanding && actor) MSL::seams.Anim_OnLanding(actor, arg);
}
int32_t MultiAnim_IsIdleState(const GAME_ACTOR* actor) {
  return MSL::seams.Anim_IsIdleState && actor ? MSL::seams.Anim_IsIdleState(actor) : 0;
}
void Anim_RunIdleEvent(GAME_ACTOR* actor, const ANIM_EVENT* event) {
  if (MSL::seams.Anim_RunIdleEvent && actor) MSL::seams.Anim_RunIdleEvent(actor, event);
}
void CourtEval_RunJumpReaction(GAME_ACTOR* actor, int32_t flag) {
  if (MSL::seams.CourtEval_RunJumpReaction && actor) MSL::seams.CourtEval_RunJumpReaction(actor, flag);
}
void Anim_RunLandingStep(GAME_ACTOR* actor) {
  if (MSL::seams.Anim_RunLandingStep && actor) MSL::seams.Anim_RunLandingStep(actor);
}
void Anim_RunCategory19Event(const ANIM_EVENT* event, GAME_ACTOR* actor) {
  if (MSL::seams.Anim_RunCategory19Event && actor) MSL::seams.Anim_RunCategory19Event(event, actor);
}
int32_t Player_IsStateExempt(const GAME_ACTOR* actor) {
  return MSL::seams.Player_IsStateExempt && actor ? MSL::seams.Player_IsStateExempt(actor) : 0;
}
void Anim_RunStateEvent(const ANIM_EVENT* event, GAME_ACTOR* actor) {
  if (MSL::seams.Anim_RunStateEvent && actor) MSL::seams.Anim_RunStateEvent(event, actor);
}
void Anim_RunCategory13Event(GAME_ACTOR* actor) {
  if (MSL::seams.Anim_RunCategory13Event && actor) MSL::seams.Anim_RunCategory13Event(actor);
}
int32_t GameType_IsActorExcluded(const GAME_ACTOR* actor) {
  return MSL::seams.GameType_IsActorExcluded && actor ? MSL::seams.GameType_IsActorExcluded(actor) : 0;
}
void Presentation_PostShooterJumpEvent(GAME_ACTOR* actor) {
  if (MSL::seams.Presentation_PostShooterJumpEvent && actor) MSL::seams.Presentation_PostShooterJumpEvent(actor);
}
int32_t MultiAnim_IsInboundFlagSet() {
  return MSL::seams.Rules_IsInboundFlagSet ? MSL::seams.Rules_IsInboundFlagSet() : 1;
}
int32_t MultiAnim_AcceptInbound(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  return MSL::seams.Rules_AcceptInbound ? MSL::seams.Rules_AcceptInbound(passer, receiver) : 1;
}
int32_t MultiAnim_CheckReceiverPass(GAME_ACTOR* receiver, GAME_ACTOR* passer) {
  return MSL::seams.Rules_CheckReceiverPass ? MSL::seams.Rules_CheckReceiverPass(receiver, passer) : 1;
}
int32_t MultiAnim_StartInboundPair(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (!MSL::seams.Rules_StartInboundPair || MSL::seams.Rules_StartInboundPair(passer, receiver)) return 1;
  if (MSL::seams.Rules_CleanUpInboundPair) MSL::seams.Rules_CleanUpInboundPair(passer, receiver);
  return 0;
}
const BEHAVIOR_DESC* MultiAnim_GetLobCatchRow() {
  return MSL::seams.Behavior_GetLobCatchRow ? MSL::seams.Behavior_GetLobCatchRow() : nullptr;
}
int32_t MultiAnim_PassesPassStateTest(const GAME_ACTOR* actor) {
  return MSL::seams.Anim_PassesPassStateTest ? MSL::seams.Anim_PassesPassStateTest(actor) : 1;
}
