/*
 * Forwards calls from the multi-actor code to other modules through one shared table of function
 * pointers, and supplies an answer when an entry is null. Control mostly takes the same path: test
 * the entry, test some of the pointers it would receive, then call it or return a neutral value
 * such as 0, null or 1.0. MultiAnim_SetSeams replaces the table as a whole, so what a forwarder
 * does depends on the last table set. A few methods have a working fallback instead: they call
 * built-in locomotion code or fill the result from an actor's physics.
 */
#include "gameplay/multianim/multianim_seams.h"

#include <cstring>
#include <algorithm>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/locomotion_start.h"
#include "gameplay/courteval/move_decision.h"
#include "gameplay/multianim/locomotion_kinds.h"
#include "gameplay/multianim/locomotion_search.h"
#include "gameplay/multianim/locomotion_state.h"
#include "gameplay/multianim/pass_plan.h"

namespace multianim_seams_local {
// Starts with every entry null, so calls made before the first MultiAnim_SetSeams get the
// fallbacks.
MULTIANIM_SEAMS seams = {};
// Guards the per-kind arrays: a negative kind, or one from LOCOMOTION_KINDS up, is refused before
// it can be used as an index.
bool Kind(int32_t k) { return k >= 0 && k < LOCOMOTION_KINDS; }
}  // namespace multianim_seams_local

namespace MSL = multianim_seams_local;

// Copies the struct, so the caller's table need not outlive the call. Nothing is merged: an entry
// left null in the new table goes back to its fallback even if the previous table had set it, and
// a null argument clears them all.
void MultiAnim_SetSeams(const MULTIANIM_SEAMS* seams) { MSL::seams = seams ? *seams : MULTIANIM_SEAMS{}; }

GAME_ACTOR* MultiAnim_BallHolder() { return MSL::seams.Ball_GetHolder ? MSL::seams.Ball_GetHolder() : nullptr; }
int32_t MultiAnim_BallState() { return MSL::seams.Ball_GetState ? MSL::seams.Ball_GetState() : 0; }
// Without an entry the answer is 0 and out keeps its old contents, so test the result before
// reading the position.
int32_t MultiAnim_BallPosition(float out[4]) {
  return MSL::seams.Ball_GetPosition && out ? MSL::seams.Ball_GetPosition(out) : 0;
}
int32_t MultiAnim_IsPointInLane(const float point[4], float margin) {
  return MSL::seams.Rules_IsPointInLane && point ? MSL::seams.Rules_IsPointInLane(point, margin) : 0;
}
// Null is a normal answer here; check it before indexing the row.
const int32_t* MultiAnim_GetPositionRow(int32_t injury_type) {
  return MSL::seams.Arena_GetPositionRow ? MSL::seams.Arena_GetPositionRow(injury_type) : nullptr;
}
// Both outputs are required together. The resource, slot and time are passed on untested, so
// checking them is up to the bound function.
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

// Gives 1 when the set table has at least one row or a default row. A rows pointer with count 0
// and no default row gives 0, since a search would have nothing to choose from.
int32_t MultiAnim_CanStartLocomotionKinds() {
  const LOCOMOTION_SET_TABLE* sets = MultiAnim_GetLocomotionSets();
  return (sets->rows && sets->count > 0) || sets->default_row ? 1 : 0;
}
// Tries the entry for this kind, then the built-in update table, then answers 0. The choice is
// made kind by kind, so binding an update for one kind leaves the others on the built-in table.
uint32_t MultiAnim_CallKindUpdate(int32_t kind, GAME_ACTOR* actor, uint32_t flags) {
  if (!MSL::Kind(kind)) return 0u;
  if (MSL::seams.MultiAnim_UpdateLocomotionKind[kind]) return MSL::seams.MultiAnim_UpdateLocomotionKind[kind](actor, flags);
  // A kind may have no built-in update; its null slot gives 0 flags.
  return MULTIANIM_KIND_UPDATE_TABLE[kind] ? MULTIANIM_KIND_UPDATE_TABLE[kind](actor, flags) : 0u;
}
// Differs from the update in its fallback: one start function serves all kinds. It is not given
// the kind, so here the number only passes the range test and selects an entry.
uint32_t MultiAnim_CallKindStart(int32_t kind, GAME_ACTOR* actor, uint32_t flags) {
  if (!MSL::Kind(kind)) return 0u;
  if (MSL::seams.MultiAnim_StartLocomotionKind[kind]) return MSL::seams.MultiAnim_StartLocomotionKind[kind](actor, flags);
  return Ball_StartLocomotionKind(actor, flags);
}
// The fallback is a real search with the same arguments, so a 0 from this call does not mean that
// the entry is missing.
int32_t MultiAnim_SearchCatchUpEntry(GAME_ACTOR* actor, int32_t angle, uint32_t required, uint32_t optional) {
  return MSL::seams.MultiAnim_SearchCatchUpEntry ? MSL::seams.MultiAnim_SearchCatchUpEntry(actor, angle, required, optional)
                                                 : MultiAnim_FindCatchUpEntry(actor, angle, required, optional);
}
// The fallback 1.0 leaves a speed unchanged when it is multiplied by the factor.
float MultiAnim_GetSprintSpeedFactor(GAME_ACTOR* actor, int32_t flag) {
  return MSL::seams.Player_GetSprintSpeedFactor ? MSL::seams.Player_GetSprintSpeedFactor(actor, flag) : 1.0f;
}
// The actor is passed on without a null test, as in the two calls after it; a bound function has
// to cope with whatever its callers hand over.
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
// Nothing tells the caller that no prediction was made: without an entry out is left alone. Fill
// out with a usable position first if it is read afterwards.
void MultiAnim_PredictActorPosition(const GAME_ACTOR* actor, float t, float out[4]) {
  if (MSL::seams.Ball_PredictActorPosition && actor && out) MSL::seams.Ball_PredictActorPosition(actor, t, out);
}
// A null actor is answered with 0 here and never reaches the entry. The actor tests that follow
// work the same way unless noted.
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
// The fallback is 1, unlike that of the neighbouring tests: with no entry or no actor the goal
// counts as reached, so code that waits for arrival goes on instead of waiting without end.
int32_t MultiAnim_HasReachedLocomotionGoal(const GAME_ACTOR* a) {
  return MSL::seams.Anim_HasReachedLocomotionGoal && a ? MSL::seams.Anim_HasReachedLocomotionGoal(a) : 1;
}
// Falls back to the facing in the actor's physics record. The 0 for a missing actor or record is
// also a valid heading, so it cannot serve as an error sign.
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
// Needs both players; if either is null the turn is 0, the same value as no turn.
int32_t MultiAnim_GetGuardTurn(const GAME_ACTOR* a, const GAME_ACTOR* man) {
  return MSL::seams.Rules_GetGuardTurn && a && man ? MSL::seams.Rules_GetGuardTurn(a, man) : 0;
}
GAME_ACTOR* MultiAnim_GetScheme20Player() {
  return MSL::seams.CourtEval_GetScheme20Player ? MSL::seams.CourtEval_GetScheme20Player() : nullptr;
}
int32_t MultiAnim_GetPlayStateWord(const TEAM_GAME_RECORD* team) {
  return MSL::seams.TeamAI_GetPlayStateWord && team ? MSL::seams.TeamAI_GetPlayStateWord(team) : 0;
}
// A negative slot is answered with 0 and never reaches the entry. The upper end of the range is
// not tested here, nor is the entry number.
int32_t MultiAnim_IsSlotEntryActive(int32_t user_slot, int32_t entry) {
  return MSL::seams.Presentation_IsSlotEntryActive && user_slot >= 0
             ? MSL::seams.Presentation_IsSlotEntryActive(user_slot, entry)
             : 0;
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
// The role number goes through unchecked; null means that no actor was found or no entry is bound.
GAME_ACTOR* MultiAnim_GetRoleActor(int32_t role) {
  return MSL::seams.Actor_GetRoleActor ? MSL::seams.Actor_GetRoleActor(role) : nullptr;
}
float MultiAnim_GetStateTenTime() { return MSL::seams.Rules_GetStateTenTime ? MSL::seams.Rules_GetStateTenTime() : 0.0f; }

int32_t MultiAnim_CanFrontPost() { return MSL::seams.MultiAnim_CanFrontPost ? MSL::seams.MultiAnim_CanFrontPost() : 0; }
// Both players must be given; with either one missing the answer is 0, so no deny is allowed.
int32_t MultiAnim_CanDeny(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t flag) {
  return MSL::seams.MultiAnim_CanDeny && defender && opponent ? MSL::seams.MultiAnim_CanDeny(defender, opponent, flag)
                                                              : 0;
}
// Does nothing unless both the defender and the point are given; the kind is passed on as it is.
void MultiAnim_StartDeny(GAME_ACTOR* defender, int32_t kind, const float point[4]) {
  if (MSL::seams.MultiAnim_StartDeny && defender && point) MSL::seams.MultiAnim_StartDeny(defender, kind, point);
}
// Clears both counts before anything else, so the caller reads 0 and 0 without an entry or a
// defender, and a bound function that writes one count leaves the other at 0. out itself must not
// be null, as it is written before any test.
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
// Only the entry is tested. Without it the block keeps what it held, so the caller has to clear it
// beforehand if it reads the totals; the same holds for the plays below.
void MultiAnim_FillScoutingTotals(TEAM_GAME_RECORD* team, const TEAM_TENDENCY_RECORD* record, SCOUTING_BLOCK* block) {
  if (MSL::seams.Rules_FillScoutingTotals) MSL::seams.Rules_FillScoutingTotals(team, record, block);
}
void MultiAnim_FillScoutingPlays(TEAM_GAME_RECORD* team, const TEAM_TENDENCY_RECORD* record, SCOUTING_BLOCK* block) {
  if (MSL::seams.Rules_FillScoutingPlays) MSL::seams.Rules_FillScoutingPlays(team, record, block);
}
// Needs a 16-row array, though at most 15 rows are ever reported as used. The team is passed on
// untested.
int32_t MultiAnim_GetOwnSpotClusters(const TEAM_GAME_RECORD* team, int8_t out_centroids[16][2]) {
  if (!MSL::seams.Ball_GetOwnSpotClusters || !out_centroids) return 0;
  const int32_t n = MSL::seams.Ball_GetOwnSpotClusters(team, out_centroids);
  // Forces the count into 0..15: -1 becomes 0, 7 stays 7 and 16 becomes 15, so a loop up to the
  // result stays inside the array.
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
  if (MSL::seams.Ball_AddMatchupCounter && player) MSL::seams.Ball_AddMatchupCounter(player, counter, value);
}
GAME_ACTOR* MultiAnim_GetBallLastPasser() {
  return MSL::seams.Ball_GetLastPasser ? MSL::seams.Ball_GetLastPasser() : nullptr;
}
uint32_t MultiAnim_GetBallFlagWord() { return MSL::seams.Ball_GetFlagWord ? MSL::seams.Ball_GetFlagWord() : 0u; }
// A bound entry decides for every kind, including kinds the fallback does not know.
int32_t MultiAnim_GetPointValue(int32_t kind) {
  if (MSL::seams.Rules_GetPointValue) return MSL::seams.Rules_GetPointValue(kind);
  // Fallback values: kind 0 gives 2, kind 1 gives 3 and any other kind, negative ones included,
  // gives 0.
  return kind == 0 ? 2 : (kind == 1 ? 3 : 0);
}
int32_t MultiAnim_GetMatchupFlag(int32_t flag) {
  return MSL::seams.Rules_GetMatchupFlag ? MSL::seams.Rules_GetMatchupFlag(flag) : 0;
}
// Both outputs are required, even by a caller that wants just one of them; on the fallback 0
// neither is written.
int32_t MultiAnim_GetNewestShotEvent(int32_t* out_counter, int32_t* out_payload_kind) {
  return MSL::seams.Rules_GetNewestShotEvent && out_counter && out_payload_kind
             ? MSL::seams.Rules_GetNewestShotEvent(out_counter, out_payload_kind)
             : 0;
}
void MultiAnim_DrawGameTextLine(float x, float y, const char* text) {
  if (MSL::seams.GameText_DrawLine && text) MSL::seams.GameText_DrawLine(x, y, text);
}

// Without an entry the state keeps the motion it had, and the caller is not told. The bounce
// launch below behaves the same way.
void MultiAnim_LaunchLob(BALL_KINEMATIC_STATE* state, const float target[4], float time, int32_t lob) {
  if (MSL::seams.Ball_LaunchLob && state && target) MSL::seams.Ball_LaunchLob(state, target, time, lob);
}
void MultiAnim_LaunchBounce(BALL_KINEMATIC_STATE* state, const float target[4], float time) {
  if (MSL::seams.Ball_LaunchBounce && state && target) MSL::seams.Ball_LaunchBounce(state, target, time);
}
// Only the ball is tested; a null receiver is passed on, here and in the attach call below.
void MultiAnim_CatchNow(GAME_BALL* ball, GAME_ACTOR* receiver) {
  if (MSL::seams.Ball_CatchNow && ball) MSL::seams.Ball_CatchNow(ball, receiver);
}
void MultiAnim_AttachToCatcher(GAME_ACTOR* receiver, GAME_BALL* ball, int32_t flag) {
  if (MSL::seams.Ball_AttachToCatcher && ball) MSL::seams.Ball_AttachToCatcher(receiver, ball, flag);
}
void MultiAnim_SetShotClockGrace(GAME_BALL* ball) {
  if (MSL::seams.Ball_SetShotClockGrace && ball) MSL::seams.Ball_SetShotClockGrace(ball);
}
// All three pointers must be set, while hand, time and blend go through unchecked. On the fallback
// 0 neither the position nor the orientation is written, so the caller must keep its own values;
// the two calls after this one follow the same rule.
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
// The fallback 0 is also a valid heading, so it does not show whether a velocity heading was
// found.
int32_t MultiAnim_GetVelocityHeading(const GAME_ACTOR* actor) {
  return MSL::seams.Ball_GetVelocityHeading && actor ? MSL::seams.Ball_GetVelocityHeading(actor) : 0;
}
// With no entry bound every catch is refused, whoever the two players are.
int32_t MultiAnim_IsCatchAllowed(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  return MSL::seams.Rules_IsCatchAllowed ? MSL::seams.Rules_IsCatchAllowed(passer, receiver) : 0;
}
void MultiAnim_OnPassCaught(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (MSL::seams.Rules_OnPassCaught) MSL::seams.Rules_OnPassCaught(passer, receiver);
}

// The entry takes the 64-bit mask as two 32-bit words, low word first: 0x0000000200000001 arrives
// as 1, then 2. Swapping them would move every bit by 32 places.
void MultiAnim_NotifyPassIntent(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* decision, uint64_t mask) {
  if (MSL::seams.TeamAI_NotifyPassIntent)
    MSL::seams.TeamAI_NotifyPassIntent(passer, receiver, decision, static_cast<uint32_t>(mask),
                                       static_cast<uint32_t>(mask >> 32));
}
// Any non-null out ends up filled. The estimate is cleared, the entry may fill it, and if there is
// no entry or it answers 0 the receiver's present position with time 0 stands in.
void MultiAnim_PredictCatch(GAME_ACTOR* receiver, PASS_CATCH_ESTIMATE* out, const MOVE_DECISION* decision) {
  if (!out) return;
  *out = PASS_CATCH_ESTIMATE{};
  // Set before the entry runs, so that the entry starts from a point whose fourth component is 1.
  out->point[3] = 1.0f;
  // A 0 from the entry counts as no prediction and leads to the position fallback below.
  if (MSL::seams.Anim_PredictCatch && MSL::seams.Anim_PredictCatch(receiver, out, decision)) return;
  // Overwrites the whole point, fourth component included. Without a physics record the point
  // stays as it was left above.
  if (receiver && receiver->physics) std::memcpy(out->point, receiver->physics->position, sizeof out->point);
  // The entry may have stored a time before answering 0, so the time is cleared again; other
  // fields it wrote are kept.
  out->time = 0.0f;
}
// The receiver matters only to a bound entry; the fallback copies the estimate's point without
// looking at him.
void MultiAnim_SetCatchPoint(MOVE_DECISION* decision, const PASS_CATCH_ESTIMATE* estimate, GAME_ACTOR* receiver) {
  if (!decision || !estimate) return;
  // Returning here keeps the plain copy below from overwriting the point that the entry chose.
  if (MSL::seams.TeamAI_SetCatchPoint) return MSL::seams.TeamAI_SetCatchPoint(decision, estimate, receiver);
  std::memcpy(decision->catch_point, estimate->point, sizeof decision->catch_point);
}
// The fallback is 1, not 0, and no ball is moved here in that case. All arguments, the two points
// included, go through untested.
int32_t MultiAnim_LaunchPlannedPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float from[4],
                                    const float catch_point[4], float catch_time, int32_t kind, int32_t lob,
                                    int32_t turn_word, float catch_fraction) {
  return MSL::seams.CourtEval_LaunchPass ? MSL::seams.CourtEval_LaunchPass(passer, receiver, from, catch_point,
                                                                           catch_time, kind, lob, turn_word, catch_fraction)
                                         : 1;
}
// Only the receiver is tested; the ball, decision and estimate may reach the entry as null.
void MultiAnim_StartCatchReaction(GAME_ACTOR* receiver, GAME_BALL* ball, const MOVE_DECISION* decision,
                                  const PASS_CATCH_ESTIMATE* estimate) {
  if (MSL::seams.Anim_StartCatchReaction && receiver)
    MSL::seams.Anim_StartCatchReaction(receiver, ball, decision, estimate);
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
// The entry takes one more argument than this call offers; it is fixed at 0 here.
void MultiAnim_PrepareCatch(GAME_ACTOR* receiver, const float from[4], float time, int32_t lob) {
  if (MSL::seams.Actor_PrepareCatch && receiver) MSL::seams.Actor_PrepareCatch(receiver, from, time, lob, 0);
}
// The kind comes first and the passer last, and only the ball is tested for null.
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
// The result is untyped: the caller must cast it to the type that its type_hash stands for, after
// testing for null.
void* MultiAnim_FindFloorScene(uint32_t name_hash, uint32_t type_hash) {
  return MSL::seams.Gfx_FindFloorScene ? MSL::seams.Gfx_FindFloorScene(name_hash, type_hash) : nullptr;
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
// With no entry or no actor the roll fails whatever the chance, so even a chance of 1.0 gives 0.
int32_t Rules_RollPlayerChance(GAME_ACTOR* actor, int32_t record, float chance) {
  return MSL::seams.Rules_RollPlayerChance && actor ? MSL::seams.Rules_RollPlayerChance(actor, record, chance) : 0;
}
int32_t MultiAnim_GetReachInBlock() { return MSL::seams.Rules_GetReachInBlock ? MSL::seams.Rules_GetReachInBlock() : 0; }
// Uses 1.0 rather than 0 when nothing is bound, so a product with the factor keeps its value.
float Player_GetReachSkillFactor(GAME_ACTOR* actor, int32_t kind) {
  return MSL::seams.Player_GetReachSkillFactor && actor ? MSL::seams.Player_GetReachSkillFactor(actor, kind) : 1.0f;
}
// The team is passed on even when null; only out is tested, and on the fallback 0 it is left
// unwritten.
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
// The entry gives an offset to the rating, not a replacement for it. Without an entry the offset
// is 0, but the clamp still applies.
int32_t MultiAnim_GetModifiedRating(int32_t rating) {
  const int32_t curve = MSL::seams.GameMode_GetRatingCurve ? MSL::seams.GameMode_GetRatingCurve(rating) : 0;
  // Keeps the sum in 0..99: rating 95 with offset 10 gives 99, and rating 5 with offset -8 gives
  // 0.
  return std::clamp(rating + curve, 0, 99);
}
// With nothing bound every candidate scores 0.0, so this score cannot tell two candidates apart;
// the inbound score below does the same.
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
// Counts the passer as exempt when nothing is bound, so the fallback does not rule out a pass on
// this ground.
int32_t MultiAnim_IsBackcourtExempt(const GAME_ACTOR* passer) {
  return MSL::seams.TeamAI_IsBackcourtExempt ? MSL::seams.TeamAI_IsBackcourtExempt(passer) : 1;
}
float MultiAnim_RayFraction(const GAME_ACTOR* passer, int32_t heading, float length) {
  return MSL::seams.TeamAI_RayFraction ? MSL::seams.TeamAI_RayFraction(passer, heading, length) : 0.0f;
}
// Fills out whenever it is non-null: from the entry if that answers non-zero, else from the
// actor's physics position, else with four zeros.
void MultiAnim_GetActorPhysicsTarget(const GAME_ACTOR* actor, float out[4]) {
  if (!out) return;
  // The actor has not been tested at this point, so the entry may receive null.
  if (MSL::seams.Ball_GetActorPhysicsTarget && MSL::seams.Ball_GetActorPhysicsTarget(actor, out)) return;
  for (int32_t k = 0; k < 4; ++k) out[k] = actor && actor->physics ? actor->physics->position[k] : 0.0f;
}
int32_t MultiAnim_UpdateHandoffBall(GAME_ACTOR* actor) {
  return MSL::seams.Ball_UpdateHandoffReceiver ? MSL::seams.Ball_UpdateHandoffReceiver(actor) : 1;
}
// This check and the next two answer 1 when nothing is bound, so a missing camera, behaviour or
// online entry does not hold up an inbound pass.
int32_t MultiAnim_CameraMayInbound() { return MSL::seams.Camera_MayInbound ? MSL::seams.Camera_MayInbound() : 1; }
int32_t MultiAnim_IsInboundReady(GAME_ACTOR* passer) {
  return MSL::seams.Behavior_IsInboundReady ? MSL::seams.Behavior_IsInboundReady(passer) : 1;
}
int32_t MultiAnim_IsControllerSlotFree(int32_t slot) {
  return MSL::seams.Online_IsControllerSlotFree ? MSL::seams.Online_IsControllerSlotFree(slot) : 1;
}
// On the fallback 0 out is not touched; it holds a decision only if the entry reported one.
int32_t MultiAnim_GetCachedPassDecision(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* out) {
  return MSL::seams.TeamAI_GetCachedPassDecision && out ? MSL::seams.TeamAI_GetCachedPassDecision(passer, receiver, out)
                                                        : 0;
}
// Without an entry the decision is built from two positions: the passer's becomes the predicted
// point and the receiver's the target point. A missing player or physics record gives zeros, and
// flags has no effect on this path.
void MultiAnim_BuildSimplePassDecision(MOVE_DECISION* out, GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flags) {
  if (!out) return;
  // The entry is called before the clearing below, so it sees the caller's old contents and has to
  // set every field it wants defined.
  if (MSL::seams.TeamAI_BuildSimplePassDecision) return MSL::seams.TeamAI_BuildSimplePassDecision(out, passer, receiver, flags);
  *out = MOVE_DECISION{};
  for (int32_t k = 0; k < 4; ++k) {
    out->predicted_point[k] = passer && passer->physics ? passer->physics->position[k] : 0.0f;
    out->target_point[k] = receiver && receiver->physics ? receiver->physics->position[k] : 0.0f;
  }
  // Drops the second component of the passer's point but not of the target: a passer at (100, 90,
  // 200) is stored as (100, 0, 200), while the receiver's value is kept.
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
// The answer is 0 without an entry, and neither player is tested before the call.
int32_t MultiAnim_SendOnCut(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag) {
  return MSL::seams.Anim_SendOnCut ? MSL::seams.Anim_SendOnCut(passer, receiver, flag) : 0;
}
// INT32_MAX stands for no user value: it never wins a minimum against a smaller number, and a test
// such as value < 50 fails. Adding to it would overflow, so compare it first.
int32_t MultiAnim_GetLowestUserValue() {
  return MSL::seams.Presentation_GetLowestUserValue ? MSL::seams.Presentation_GetLowestUserValue() : INT32_MAX;
}
