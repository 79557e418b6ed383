/*
 * Runs the off-ball moves of the offence: each update reads its target and settings from the
 * entry's parameter words, steers the actor, and returns BEHAVIOR_STAY to go on or BEHAVIOR_POP to
 * end. The launcher must have filled those words first, with the target point in words 0 to 3 and,
 * depending on the row, a speed in word 4 or 7 or a start time in word 5. The updates keep no
 * module state; what must last between calls lives in the words. The table at the end pairs each
 * update with the exit its row uses.
 */
#include "gameplay/behavior/launchers/offence_core_rows.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/ai_decisions.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"

namespace offence_core_rows_local {

constexpr int32_t kCutMove = 54;
// Distance past the z = 0 line, on the attacked side, at which the frontcourt step ends.
constexpr float kFrontcourtStep = 152.4f;
constexpr float kFollowTime = 5.0f;

// The updates below read the position and write the controller without further checks, so each of
// them starts with this test and pops when it fails.
bool Usable(const GAME_ACTOR* a) { return a && a->physics && a->controller; }
// Words 1 and 3 are read but replaced, so the target lies on the floor plane whatever was stored:
// (3, 180, -400, 0) becomes (3, 0, -400, 1).
void Point(const void* params, int32_t word, float out[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = Behavior_GetWordFloat(params, word + i);
  out[1] = 0.0f;
  out[3] = 1.0f;
}
// Steers to the point of words 0..3: 1 on arrival.
bool SteerToWords(GAME_ACTOR* a, const void* params, float speed) {
  float p[4];
  Point(params, 0, p);
  return Rules_SteerActorTo(a, p, speed, RULES_STEER_DEFAULT_TOLERANCE) == RULES_STEER_ARRIVED;
}
// The run of a move-54 row: arrival or the ball ends it.
int32_t RunWithMove54(GAME_ACTOR* a, const void* params, float speed) {
  // The ball test short-circuits, so a new holder gets no steering from this behaviour. On the
  // call that arrives, the move is not requested either.
  if (Actor_IsHoldingBall(a) || SteerToWords(a, params, speed)) return BEHAVIOR_POP;
  Behavior_WriteRequestedMove(a->controller, kCutMove);
  return BEHAVIOR_STAY;
}

}  // namespace offence_core_rows_local

namespace OCR = offence_core_rows_local;

int32_t Behavior_UpdateOpenSpotMove54(GAME_ACTOR* actor, void* params) {
  if (!OCR::Usable(actor) || !params) return BEHAVIOR_POP;
  return OCR::RunWithMove54(actor, params, Behavior_GetWordFloat(params, 4));
}

int32_t Behavior_UpdateSteerMove54(GAME_ACTOR* actor, void* params) {
  if (!OCR::Usable(actor) || !params) return BEHAVIOR_POP;
  return OCR::RunWithMove54(actor, params, 1.0f);
}

// The own-half walk to a spot: waits while the animation holds the player
// (a locked move: no drive cut may start), then steers to the spot with the
// cut move asked for; arrival, the ball, or the spot or the ball crossing to
// the other half ends it (the launcher then steers across instead).
int32_t Behavior_UpdateHoldUntilStateAllows(GAME_ACTOR* actor, void* params) {
  if (!OCR::Usable(actor) || !params || Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  float p[4];
  OCR::Point(params, 0, p);
  const float z = actor->physics->position[2];
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float bz = ball ? ball->position[2] : 0.0f;
  // A z of exactly 0 counts as the positive half. An actor at z -20 with a spot at -300 pops once
  // the ball is at z 50. With no current ball bz is 0, so an actor on the negative half pops as
  // well.
  if ((p[2] < 0.0f) != (z < 0.0f) || (bz < 0.0f) != (z < 0.0f)) return BEHAVIOR_POP;
  // This follows the half test, so a waiting actor still ends when the ball crosses. Zeroing the
  // stick keeps an earlier steer from carrying on during the wait.
  if (!Anim_IsOnCourtReady(actor)) {
    actor->controller->stick_magnitude = 0.0f;
    return BEHAVIOR_STAY;
  }
  return OCR::RunWithMove54(actor, params, 1.0f);
}

int32_t Behavior_UpdateSupportTeamHolder(GAME_ACTOR* actor, void* params) {
  if (!OCR::Usable(actor) || !params || Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  // The arrival result is dropped on purpose of the row's rule: reaching the spot does not end it,
  // and the actor keeps being steered there until it holds the ball.
  OCR::SteerToWords(actor, params, Behavior_GetWordFloat(params, 4));
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateStandAtSpot(GAME_ACTOR* actor, void* params) {
  if (!OCR::Usable(actor) || !params || Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  // Same rule as the update above, but at a fixed speed of 1, so word 4 is not read.
  OCR::SteerToWords(actor, params, 1.0f);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateStepToFrontcourt(GAME_ACTOR* actor, void* params) {
  if (!OCR::Usable(actor) || !params) return BEHAVIOR_POP;
  const float dir = static_cast<float>(Behavior_GetTeamDirection(actor));
  const float* p = actor->physics->position;
  // w0 marks a step under way: only a start on the wrong half steps.
  if (!Behavior_GetWord(params, 0)) {
    // Multiplying by the direction makes the attacked half positive: direction -1 at z 300 gives
    // -300 and starts a step, while z 0 already counts as across. Without the mark in word 0, the
    // step would end at the line, short of its target.
    if (dir * p[2] >= 0.0f) return BEHAVIOR_POP;
    Behavior_SetWord(params, 0, 1);
  }
  // The target takes the actor's current x on each call, so the step heads straight along z;
  // direction -1 aims at z -152.4.
  const float target[4] = {p[0], 0.0f, dir * OCR::kFrontcourtStep, 1.0f};
  return Rules_SteerActorTo(actor, target, 1.0f, RULES_STEER_DEFAULT_TOLERANCE) == RULES_STEER_ARRIVED ? BEHAVIOR_POP
                                                                                                       : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWaitForBallHandler(GAME_ACTOR* actor, void* params) {
  (void)params;
  if (!OCR::Usable(actor)) return BEHAVIOR_POP;
  const GAME_BALL* b = Ball_GetCurrentBall();
  // A loose ball, no ball, or a holder of another kind keeps the actor standing.
  if (b && b->holder && b->holder->kind == ACTOR_KIND_PLAYER) return BEHAVIOR_POP;
  actor->controller->stick_magnitude = 0.0f;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateFollowNearestMate(GAME_ACTOR* actor, void* params) {
  if (!OCR::Usable(actor) || !params) return BEHAVIOR_POP;
  // Word 5 must hold the launch time: started at 12.0, the follow ends at 17.0. Left at zero, it
  // would end at once when the clock reads 5 or more.
  if (GameTimer_GetRootSeconds() - Behavior_GetWordFloat(params, 5) >= OCR::kFollowTime) return BEHAVIOR_POP;
  // The mate is looked up again on each call, so the target can change from one teammate to
  // another during the follow. Reaching the mate does not end it.
  const GAME_ACTOR* mate = Actor_FindNearestTeammateInCone(actor, actor, 0);
  if (!mate || !mate->physics) return BEHAVIOR_POP;
  Rules_SteerActorTo(actor, mate->physics->position, 1.0f, RULES_STEER_DEFAULT_TOLERANCE);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateJogNearTeammate(GAME_ACTOR* actor, void* params) {
  if (!OCR::Usable(actor) || !params) return BEHAVIOR_POP;
  // The speed comes from word 7 here, not word 4. Only arrival ends the run; gaining the ball does
  // not.
  return OCR::SteerToWords(actor, params, Behavior_GetWordFloat(params, 7)) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t Behavior_UpdatePlayOptionPositioning(GAME_ACTOR* actor, void* params) {
  if (!OCR::Usable(actor) || !params) return BEHAVIOR_POP;
  return OCR::SteerToWords(actor, params, 1.0f) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateMoveToPointThenAct(GAME_ACTOR* actor, void* params) {
  if (!OCR::Usable(actor) || !params) return BEHAVIOR_POP;
  float p[4];
  OCR::Point(params, 0, p);
  // Only the local copy is adjusted, so the words keep the launched point. It must precede the
  // steering, because arrival is judged against the adjusted point.
  Rules_KeepInsideCourt(p, 0.0f);
  return Rules_SteerActorTo(actor, p, Behavior_GetWordFloat(params, 7), RULES_STEER_DEFAULT_TOLERANCE) ==
                 RULES_STEER_ARRIVED
             ? BEHAVIOR_POP
             : BEHAVIOR_STAY;
}

// The rows. Those still on the stay update have too few words for an
// update of their own yet (see the README's list).
const BEHAVIOR_DESC Behavior_FollowNearestMate = {Behavior_UpdateFollowNearestMate, Behavior_ExitRestoreControlAssist100, 0, &Behavior_FollowNearestMate};
// The last field is the row's own address, so a copied row would still point at the original
// object.
const BEHAVIOR_DESC Behavior_HoldUntilStateAllows = {Behavior_UpdateHoldUntilStateAllows, Behavior_ExitUnlockIfActionState, 0, &Behavior_HoldUntilStateAllows};
const BEHAVIOR_DESC Behavior_JogNearTeammate = {Behavior_UpdateJogNearTeammate, nullptr, 0, &Behavior_JogNearTeammate};
const BEHAVIOR_DESC Behavior_MoveByNearestMateRating = {Behavior_StayUpdate, Behavior_ExitClearButton20, 0, &Behavior_MoveByNearestMateRating};
const BEHAVIOR_DESC Behavior_MoveToPointThenAct = {Behavior_UpdateMoveToPointThenAct, nullptr, 0, &Behavior_MoveToPointThenAct};
// Shares its update with Behavior_SpotNextToMate, so a change to Behavior_UpdateStandAtSpot alters
// both rows.
const BEHAVIOR_DESC Behavior_OffBallSpacing = {Behavior_UpdateStandAtSpot, nullptr, 0, &Behavior_OffBallSpacing};
const BEHAVIOR_DESC Behavior_OpenSpotMove54 = {Behavior_UpdateOpenSpotMove54, Behavior_ExitReactionAssist, 0, &Behavior_OpenSpotMove54};
const BEHAVIOR_DESC Behavior_PlayOptionPositioning = {Behavior_UpdatePlayOptionPositioning, Behavior_ExitSaveControlClear8, 0, &Behavior_PlayOptionPositioning};
const BEHAVIOR_DESC Behavior_SpotNextToMate = {Behavior_UpdateStandAtSpot, nullptr, 0, &Behavior_SpotNextToMate};
// Differs from Behavior_OpenSpotMove54 in its exit and in running at speed 1 instead of the speed
// in word 4.
const BEHAVIOR_DESC Behavior_SteerMove54 = {Behavior_UpdateSteerMove54, Behavior_ExitAssist2Release5, 0, &Behavior_SteerMove54};
const BEHAVIOR_DESC Behavior_StepToFrontcourt = {Behavior_UpdateStepToFrontcourt, nullptr, 0, &Behavior_StepToFrontcourt};
const BEHAVIOR_DESC Behavior_SupportHolder = {Behavior_StayUpdate, nullptr, 0, &Behavior_SupportHolder};
const BEHAVIOR_DESC Behavior_SupportTeamHolder = {Behavior_UpdateSupportTeamHolder, nullptr, 0, &Behavior_SupportTeamHolder};
const BEHAVIOR_DESC Behavior_WaitForBallHandler = {Behavior_UpdateWaitForBallHandler, nullptr, 0, &Behavior_WaitForBallHandler};
