#include "gameplay/ball/handling/pass_start.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/possession/pass_release.h"
#include "gameplay/courteval/offence/passer_follow_up.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_flow.h"
#include "gameplay/multianim/passes/pass_receiver.h"
#include "gameplay/multianim/passes/pass_risk.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/pass_risk_inputs.h"

namespace pass_start_local {

BALL_PASS_SEAMS seams{};
BALL_CATCH_PLAN plan{};

constexpr int32_t kDeadBall = 8;
constexpr int32_t kPlainPass = 7;
constexpr float kSlowest = 0.75f, kFastest = 1.4f;
constexpr float kScatterUp = 15.24f, kScatterSide = 30.48f;
constexpr uint32_t kRiskFlag = 0x8u;
constexpr uint32_t kVariantAFlag = 0x4000u;
constexpr uint32_t kPassingFlag = 0x20000u;  // flag_word1

float Now() { return GameTimer_GetRootSeconds(); }
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

void RequestMove(ACTOR_CONTROLLER* c, int32_t move) {
  c->requested_move = move;
  if (c->on_move_changed) c->on_move_changed(c, move);
}

void ToLocomotion(GAME_ACTOR* a) {
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
}

// Backward: the receiver stands farther from the attacked basket's end than
// the passer (depth = z times the attack direction).
int32_t IsBackward(const GAME_ACTOR* passer, const GAME_ACTOR* receiver) {
  const float dir = static_cast<float>(Actor_GetAttackDirection(passer->team));
  return receiver->physics && receiver->physics->position[2] * dir < passer->physics->position[2] * dir ? 1 : 0;
}

GAME_ACTOR* Receiver(GAME_ACTOR* actor, int32_t kind) {
  return Ball_ChoosePassReceiver(actor, kind, actor->controller->move_arg, 0.0f, nullptr, 1);
}

void EnterPass(GAME_ACTOR* actor) { Ball_EnterPassState(actor); }

}  // namespace pass_start_local

namespace BPSL = pass_start_local;

const ANIM_STATE_DESC BALL_PASS_STATE = {0x0c000000u, BPSL::EnterPass, nullptr, Anim_DefaultFinish, nullptr};

GAME_ACTOR* Ball_ChoosePassReceiver(GAME_ACTOR* actor, int32_t move, int32_t argument, float, const void*, int32_t) {
  return actor ? MultiAnim_ChooseReceiverFromInput(actor, move, argument, nullptr) : nullptr;
}

void Ball_SetPassSeams(const BALL_PASS_SEAMS* s) { BPSL::seams = s ? *s : BALL_PASS_SEAMS{}; }
const BALL_PASS_SEAMS& Ball_GetPassSeams() { return BPSL::seams; }
BALL_CATCH_PLAN* Ball_GetCatchPlan() { return &BPSL::plan; }
int32_t Ball_IsCatchPlanCurrent() { return BPSL::plan.active && BPSL::plan.stamp == GameTimer_GetStepCount() ? 1 : 0; }

float Ball_GetPassSpeedFactor(float duration, float arrival, float now) {
  const float left = arrival - now;
  if (left <= 0.0f) return BPSL::kFastest;
  return std::clamp(duration / left, BPSL::kSlowest, BPSL::kFastest);
}

void Ball_StartPassByMove(GAME_ACTOR* actor, const ANIM_STATE_DESC* pass_state, uint32_t extra_flags) {
  if (!actor || !actor->anim_state || !actor->controller) return;
  const int32_t kind = actor->controller->requested_move;
  const uint32_t flags = CourtEval_PassFlagsForMove(kind) | extra_flags;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  if (kind == BPSL::kPlainPass) {
    Anim_SwitchState(actor, &StateMove7);
    Ball_PassOrThrowTo(actor, BPSL::Receiver(actor, kind), flags);
    return;
  }
  if (pass_state) Anim_SwitchState(actor, pass_state);
  MultiAnim_StartPass(actor, BPSL::Receiver(actor, kind), flags);
}

void Ball_StartPassVariantA(GAME_ACTOR* actor) { Ball_StartPassByMove(actor, &StateMoves1, BPSL::kVariantAFlag); }

void Ball_StartPassVariantB(GAME_ACTOR* actor, int32_t move, int32_t argument) {
  if (!actor || !actor->controller) return;
  BPSL::RequestMove(actor->controller, move);
  actor->controller->move_arg = argument;
  Ball_StartPassByMove(actor, &StateMoves1, 0);
}

void Ball_EnterPassState(GAME_ACTOR* actor) {
  if (!actor || !actor->controller) return;
  Ball_PassOrThrowTo(actor, BPSL::Receiver(actor, actor->controller->requested_move), 0);
}

void Ball_PassOrThrowTo(GAME_ACTOR* actor, GAME_ACTOR* receiver, uint32_t flags) {
  if (!actor || !actor->anim_state) return;
  if (receiver && Actor_IsHoldingBall(actor)) {
    if (GameType_GetCurrentStateId() == BPSL::kDeadBall) {
      const RULES_STATE* rs = Rules_GetState();
      const float dir = static_cast<float>(Actor_GetAttackDirection(rs ? rs->offence : nullptr));
      const bool backcourt = actor->physics && actor->physics->position[2] * dir < 0.0f;
      if (backcourt || receiver->team != actor->team) {
        if (actor->controller) BPSL::RequestMove(actor->controller, 1);
        MultiAnim_StartPass(actor, receiver, flags);
        return;
      }
    }
    if (Ball_ThrowPassTo(actor, receiver, flags)) return;
  }
  BPSL::ToLocomotion(actor);
}

int32_t Ball_ThrowPassTo(GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t flags) {
  if (!passer || !receiver || !passer->anim_state || !passer->physics) return 0;
  const BALL_PASS_SEAMS& s = BPSL::seams;
  const int32_t lane = s.MultiAnim_GetPassLane ? s.MultiAnim_GetPassLane(passer, receiver) : 0;
  int32_t lob = 0;
  int32_t wanted = s.MultiAnim_WantsFinishPass ? s.MultiAnim_WantsFinishPass(passer, receiver, lane, &lob) : 0;
  // A pass toward a receiver at or cutting to the basket rolls its risk: a
  // risky one flies to a scattered catch point and carries set-up flag 8,
  // and the roll's second result tries the other finish first.
  int32_t risky = 0, second = 0;
  if (TeamAI_IsReceiverAtBasket(receiver, 0))
    risky = MultiAnim_RollPassRisk(passer, receiver, BPSL::IsBackward(passer, receiver), &second);
  bool forced = false, planned = false;
  if (!wanted) {
    if (s.TeamAI_PlanReceiverCatch && s.TeamAI_PlanReceiverCatch(passer, receiver, lane)) planned = true;
    else lob = wanted = 1;
  }
  if (!planned && wanted) {
    // A wanted lob falls back to the plain finish; the second result puts
    // the other finish before the wanted one.
    int32_t order[2] = {lob, 0};
    int32_t count = lob ? 2 : 1;
    if (second) {
      order[0] = lob ? 0 : 1;
      order[1] = lob;
      count = 2;
    }
    for (int32_t i = 0; i < count && !planned; ++i)
      planned = s.TeamAI_PlanReceiverFinish && s.TeamAI_PlanReceiverFinish(passer, receiver, order[i], lane);
    if (!planned) {
      forced = true;
      if (!s.TeamAI_PlanFallbackCatch || !s.TeamAI_PlanFallbackCatch(passer, receiver)) return 0;
    }
  }
  float target[4];
  for (int32_t i = 0; i < 4; ++i) target[i] = BPSL::plan.catch_point[i];
  const float arrival = BPSL::plan.start_time;
  const float extra = BPSL::plan.start_extra;
  BALL_PASS_SETUP setup{};
  if (s.TeamAI_PreparePass) s.TeamAI_PreparePass(&setup, passer, receiver, flags);
  if (risky) {
    target[1] += BPSL::kScatterUp * BPSL::Random();
    target[0] += (2.0f * BPSL::Random() - 1.0f) * BPSL::kScatterSide;
    target[2] += (2.0f * BPSL::Random() - 1.0f) * BPSL::kScatterSide;
    setup.flags |= BPSL::kRiskFlag;
  }
  const int32_t facing = Anim_GetRootMotionFacing(passer);
  BALL_PASS_ANIMATION choice{};
  if (!s.MultiAnim_ChoosePassAnimation || !s.MultiAnim_ChoosePassAnimation(passer, receiver, &setup, facing, &choice))
    return 0;
  const float now = BPSL::Now();
  const float rate = Ball_GetPassSpeedFactor(choice.duration, arrival, now);
  passer->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  passer->anim_state->flag_word1 |= BPSL::kPassingFlag;
  ANIM_PASS_RECORD& r = passer->anim_state->pass_record;
  r = ANIM_PASS_RECORD{};
  if (s.MultiAnim_ComputePassRelease) s.MultiAnim_ComputePassRelease(passer, &choice, rate);
  for (int32_t i = 0; i < 4; ++i) r.catch_point[i] = target[i];
  r.receiver = receiver;
  r.kind = setup.pass_kind;
  r.catch_moment = arrival;
  r.situation_flags = setup.flags;
  r.situation_flags2 = static_cast<uint32_t>(setup.word);
  r.set = 1;
  if (s.MultiAnim_ApplyPassRelease) s.MultiAnim_ApplyPassRelease(passer, &choice, rate);
  if (!forced && Ball_IsCatchPlanCurrent() && BPSL::plan.actor && s.TeamAI_StartPlannedMove)
    s.TeamAI_StartPlannedMove(BPSL::plan.actor, BPSL::plan.row, now + extra, (BPSL::plan.row_flags >> 6) & 1u);
  CourtEval_LaunchPass(passer, receiver, r.release_point, r.catch_point, arrival, 4, (choice.flags >> 5) & 1u, 0, -10.0f);
  return 1;
}
