#include "gameplay/ball/shot_choice/finishing_moves.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/handling/pass_start.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/state/rules_state.h"

namespace finishing_moves_local {

constexpr float kBasketZ = 1274.445f;
constexpr float kFarFinish = 365.76f, kMidFinish = 182.88f;
constexpr uint32_t kFarHash = 0x7fcbe57cu, kMidHash = 0xdbc0c524u, kNearHash = 0xabaa31abu;
constexpr float kRetry = 1.0f;
constexpr float kRuleTableChance = 0.25f;
constexpr int32_t kBothHands = 25, kFirstHand = 23, kSecondHand = 24;
constexpr int32_t kFirstContact = 14, kSecondContact = 20;

BALL_FINISH_SEAMS seams{};
BALL_FINISH_MOVE_ROW rows[BALL_FINISH_ROWS] = {};
BALL_FINISH_MOVE_ROW rule_rows[BALL_FINISH_RULE_ROWS] = {};
int32_t counts[2] = {0, 0};

float Now() { return GameTimer_GetRootSeconds(); }
int32_t AngleGap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>((a - b) & 0xffff));
  return d < 0 ? -d : d;
}
// The heading from the actor to the basket at z = direction x 1274.445.
int32_t HeadingToBasket(const GAME_ACTOR* a, int32_t direction) {
  const float dz = static_cast<float>(direction) * kBasketZ - Player_GetZ(a);
  return static_cast<int32_t>(Util_Atan2Angle16(-Player_GetX(a), dz));
}
float BasketDistance(const GAME_ACTOR* a, int32_t direction) {
  return Util_Hypot(Player_GetX(a), static_cast<float>(direction) * kBasketZ - Player_GetZ(a));
}
int32_t OffenceDirection() {
  const RULES_STATE* rs = Rules_GetState();
  return Actor_GetAttackDirection(rs ? rs->offence : nullptr);
}
// A simple finish resolved at each use (a package unloaded leaves nothing
// stale): the single-actor animation of the hash in the gameplay package
// group, then anywhere.
const ANIM_CLIP* Resolve(uint32_t hash) {
  if (!Anim_IsNamedHash(hash)) return nullptr;
  return Anim_FindSingleActorAnim(hash, ANIM_PACKAGE_GROUP_HASH, 1);
}
void Start(GAME_ACTOR* actor, const BALL_FINISH_MOVE_ROW* row, float start, int32_t flag) {
  if (seams.Anim_ClearControlBits) seams.Anim_ClearControlBits(actor);
  if (seams.TeamAI_StartPlannedMove) seams.TeamAI_StartPlannedMove(actor, row, start, flag);
}
// A hand contact point of the planned move: where the root is at the
// event's time, from where it ends, turned by the plan's heading, from the
// catch point.
void ContactPoint(const ANIM_CLIP* clip, int32_t event, float scale, const float end[4], const BALL_CATCH_PLAN& plan,
                  float out[4]) {
  float at[4];
  Anim_PredictRootTransform(clip, at, scale, 0.0f, Anim_GetEventTime(clip, event));
  const KZVECTOR4 d = {at[0] - end[0], at[1] - end[1], at[2] - end[2], 0.0f};
  KZVECTOR4 turned = d;
  Util_RotateVecByAngle16(&turned, &d, plan.heading);
  out[0] = plan.catch_point[0] + turned.x;
  out[1] = plan.catch_point[1] + turned.y;
  out[2] = plan.catch_point[2] + turned.z;
  out[3] = 1.0f;
}
}  // namespace finishing_moves_local
namespace FML = finishing_moves_local;

void Ball_SetFinishSeams(const BALL_FINISH_SEAMS* s) { FML::seams = s ? *s : BALL_FINISH_SEAMS{}; }
const BALL_FINISH_SEAMS& Ball_GetFinishSeams() { return FML::seams; }

int32_t Ball_InstallFinishRows(int32_t which, const BALL_FINISH_MOVE_ROW* rows, int32_t count) {
  const int32_t capacity = which == 0 ? BALL_FINISH_ROWS : BALL_FINISH_RULE_ROWS;
  if (which < 0 || which > 1 || count < 0 || count > capacity || (count && !rows)) return 0;
  BALL_FINISH_MOVE_ROW* table = which == 0 ? FML::rows : FML::rule_rows;
  for (int32_t i = 0; i < capacity; ++i) table[i] = i < count ? rows[i] : BALL_FINISH_MOVE_ROW{};
  FML::counts[which] = count;
  return 1;
}

uint32_t Ball_GetSimpleFinishHash(float distance) {
  if (distance > FML::kFarFinish) return FML::kFarHash;
  if (distance > FML::kMidFinish) return FML::kMidHash;
  return FML::kNearHash;
}

void Ball_PlanSimpleFinish(GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return;
  const int32_t own = Player_GetAttackDirection(actor);
  const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
  BALL_CATCH_PLAN* p = Ball_GetCatchPlan();
  *p = BALL_CATCH_PLAN{};
  p->animation = FML::Resolve(Ball_GetSimpleFinishHash(FML::BasketDistance(actor, own) / scale));
  p->heading = FML::HeadingToBasket(actor, FML::OffenceDirection());
  p->actor = actor;
  p->assignment = actor->assignment;
  p->stamp = GameTimer_GetStepCount();
  p->kind = 1;
  p->active = 1;
  for (int32_t i = 0; i < 4; ++i) p->catch_point[i] = actor->physics->position[i];
  p->target_point[2] = static_cast<float>(actor->team ? Actor_GetAttackDirection(actor->team) : 1) * FML::kBasketZ;
  p->target_point[3] = 1.0f;
  FML::Start(actor, nullptr, FML::Now() + p->start_extra, 0);
}

int32_t Ball_TryStartFinishingMove(GAME_ACTOR* actor, int32_t fallback) {
  if (!actor || !actor->anim_state || !actor->physics) return 0;
  if (actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) return 0;
  if (!FML::seams.TeamAI_CanStartFinish || !FML::seams.TeamAI_CanStartFinish(actor)) return 0;
  BALL_CATCH_PLAN* p = Ball_GetCatchPlan();
  const float now = FML::Now();
  if (p->next_allowed > now) return 0;
  const int32_t to_basket = FML::HeadingToBasket(actor, Player_GetAttackDirection(actor));
  if (FML::AngleGap(to_basket, Anim_GetRootMotionFacing(actor)) > BALL_FINISH_CONE) return 0;
  BALL_FINISH_SEARCH block{};
  if (FML::seams.TeamAI_PrepareFinishSearch) FML::seams.TeamAI_PrepareFinishSearch(actor, &block);
  block.best = BALL_FINISH_SEARCH_START;
  const BALL_FINISH_MOVE_ROW* row = nullptr;
  if (FML::seams.TeamAI_SearchFinishRows) {
    if (GameType_TestRuleBit(2, 15) && Util_RandomChance(FML::kRuleTableChance))
      row = FML::seams.TeamAI_SearchFinishRows(&block, FML::rule_rows, FML::counts[1]);
    if (!row) row = FML::seams.TeamAI_SearchFinishRows(&block, FML::rows, FML::counts[0]);
  }
  if (!row) {
    if (!fallback) return 0;
    Ball_PlanSimpleFinish(actor);
    return 1;
  }
  *p = BALL_CATCH_PLAN{};
  for (int32_t i = 0; i < 4; ++i) p->catch_point[i] = block.point[i];
  p->start_time = now + row->lead_time;
  p->next_allowed = p->start_time + FML::kRetry;
  p->row = row;
  ANIM_REF ref = block.mirrored ? row->mirrored : row->animation;
  p->animation = Anim_GetRefAnimation(&ref);
  p->row_times[0] = row->times[0];
  p->row_times[1] = row->times[1];
  p->row_flags = row->flags;
  p->heading = block.mirrored ? -row->heading : row->heading;
  p->actor = actor;
  p->assignment = actor->assignment;
  p->stamp = GameTimer_GetStepCount();
  p->active = 1;
  if (const ANIM_CLIP* clip = p->animation) {
    const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
    float end[4];
    Anim_PredictRootTransform(clip, end, scale, 0.0f, clip->duration);
    const int32_t hands = Anim_GetSideEventBefore(clip, 0, clip->duration);
    if (hands == FML::kBothHands || hands == FML::kFirstHand)
      FML::ContactPoint(clip, FML::kFirstContact, scale, end, *p, p->contact_points[0]);
    if (hands == FML::kBothHands || hands == FML::kSecondHand)
      FML::ContactPoint(clip, FML::kSecondContact, scale, end, *p, p->contact_points[1]);
  }
  if (Ball_IsCatchPlanCurrent() && FML::seams.Actor_StartPlannedFinish) FML::seams.Actor_StartPlannedFinish(actor);
  return 1;
}
