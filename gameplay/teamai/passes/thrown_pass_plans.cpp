#include "gameplay/teamai/passes/thrown_pass_plans.h"

#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/handling/pass_start.h"
#include "gameplay/ball/shot_choice/finishing_moves.h"
#include "gameplay/multianim/passes/pass_flow.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/teamai/passes/thrown_pass_types.h"

namespace thrown_pass_plans_local {

constexpr int32_t kChestPass = 0;

float Now() { return GameTimer_GetRootSeconds(); }

void Write(GAME_ACTOR* receiver, const float point[4], float arrival) {
  BALL_CATCH_PLAN* p = Ball_GetCatchPlan();
  *p = BALL_CATCH_PLAN{};
  p->catch_point[0] = p->target_point[0] = point[0];
  p->catch_point[1] = p->target_point[1] = MULTIANIM_THROWN_CATCH_HEIGHT;
  p->catch_point[2] = p->target_point[2] = point[2];
  p->catch_point[3] = p->target_point[3] = 1.0f;
  p->start_time = arrival;
  p->actor = receiver;
  p->assignment = receiver->assignment;
  p->stamp = GameTimer_GetStepCount();
  p->active = 1;
}

bool Usable(const GAME_ACTOR* a) { return a && a->physics; }

}  // namespace thrown_pass_plans_local

namespace TPPL = thrown_pass_plans_local;

float TeamAI_GetThrownPassArrival(const GAME_ACTOR* passer, const float point[4]) {
  if (!TPPL::Usable(passer) || !point) return TEAMAI_THROWN_PASS_LEAD;
  const float* from = passer->physics->position;
  const float d = Util_Hypot(point[0] - from[0], point[2] - from[2]);
  const float speed = MultiAnim_GetDirectPassSpeed(TPPL::kChestPass, d, 1);
  return TEAMAI_THROWN_PASS_LEAD + (speed > 0.0f ? d / speed : 0.0f);
}

int32_t TeamAI_PlanReceiverCatch(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t lane) {
  if (!lane || !TPPL::Usable(passer) || !TPPL::Usable(receiver)) return 0;
  const float* at = receiver->physics->position;
  const float* v = receiver->physics->velocity;
  const float t = TeamAI_GetThrownPassArrival(passer, at);
  float point[4] = {at[0] + v[0] * t, 0.0f, at[2] + v[2] * t, 1.0f};
  if (!Rules_IsPointInBounds(point, 0.0f)) point[0] = at[0], point[2] = at[2];
  TPPL::Write(receiver, point, TPPL::Now() + TeamAI_GetThrownPassArrival(passer, point));
  return 1;
}

int32_t TeamAI_PlanReceiverFinish(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t lob, int32_t) {
  if (!TPPL::Usable(passer) || !TPPL::Usable(receiver)) return 0;
  if (!Ball_TryStartFinishingMove(receiver, lob ? 0 : 1)) return 0;
  BALL_CATCH_PLAN* p = Ball_GetCatchPlan();
  const float arrival = TPPL::Now() + TeamAI_GetThrownPassArrival(passer, p->catch_point);
  if (p->start_time < arrival) p->start_time = arrival;
  return 1;
}

int32_t TeamAI_PlanFallbackCatch(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (!TPPL::Usable(passer) || !TPPL::Usable(receiver)) return 0;
  const float* at = receiver->physics->position;
  TPPL::Write(receiver, at, TPPL::Now() + TeamAI_GetThrownPassArrival(passer, at));
  return 1;
}

void TeamAI_PreparePass(BALL_PASS_SETUP* setup, GAME_ACTOR*, GAME_ACTOR*, uint32_t flags) {
  if (!setup) return;
  setup->pass_kind = TPPL::kChestPass;
  setup->flags = flags;
  setup->word = 0;
}
