#include "gameplay/courteval/defence/guard_spot_help.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/services/stance_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/stack/plan_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_records.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace guard_spot_help_local {

constexpr float kBasketZ = 1274.445f;
constexpr int32_t kHelpAngle = 7282;  // 40 degrees
constexpr float kRadians = 9.58738e-5f;
constexpr TUNING_CURVE3 kReachByDistance = {304.8f, 457.2f, 609.6f, 0.0f, 0.4f, 1.0f};
constexpr TUNING_CURVE3 kReachByTightness = {0.0f, 0.5f, 1.0f, 1.3f, 1.0f, 0.4f};
constexpr TUNING_CURVE2 kTrapLaneWidth = {304.8f, 457.2f, 243.84f, 152.4f};
constexpr TUNING_CURVE3 kTrapByDistance = {426.72f, 609.6f, 731.52f, 0.0f, 1.0f, 0.0f};
constexpr TUNING_CURVE2 kTrapBySpeed = {91.44f, 304.8f, 1.0f, 0.0f};
constexpr TUNING_CURVE2 kTrapStepLimit = {0.5f, 1.0f, 152.4f, 60.96f};
// Waiting depths by the man's court slot 1..5; the second row in play state 2.
constexpr float kWaitDepth[2][5] = {{548.64f, 701.04f, 701.04f, 762.0f, 822.96f},
                                    {579.12f, 762.0f, 853.44f, 975.36f, 1005.84f}};
constexpr int32_t kFrontCategory = 0x4b;
constexpr int32_t kCutCategory = 0x4c;
constexpr float kDenyReach = 182.88f;
constexpr float kHelpReach = 457.2f;

float Direction() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
const float* Pos(const GAME_ACTOR* a) { return Actor_GetPositionOrOrigin(a); }
const float* Velocity(const GAME_ACTOR* a) {
  static constexpr float kStill[4] = {};
  return a && a->physics ? a->physics->velocity : kStill;
}
float StillTime(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->stand_still_time : 0.0f; }
void Basket(float out[4]) {
  out[0] = out[1] = 0.0f;
  out[2] = Direction() * kBasketZ;
  out[3] = 1.0f;
}
float Planar(const float* a, const float* b) { return Util_Hypot(b[0] - a[0], b[2] - a[2]); }
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t OffencePlayState() {
  const TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  return TeamAI_GetRecordKind(o ? o->side_index : -1);
}
COURTEVAL_DEFENDER_SLOT* DefenderSlot(const GAME_ACTOR* d) { return CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d)); }
// The side flag's hysteresis about 180 degrees.
int32_t UpdateSide(const GAME_ACTOR* defender, int32_t delta) {
  COURTEVAL_DEFENDER_SLOT* slot = DefenderSlot(defender);
  const uint32_t u = static_cast<uint32_t>(delta) & 0xFFFFu;
  const int32_t was = slot ? slot->side_choice : 0;
  const int32_t now = was == 1 ? (u < 33678u ? 1 : 0) : (u < 31858u ? 1 : 0);
  if (slot) slot->side_choice = now;
  return now;
}
void Step(float p[4], int32_t heading, float distance) {
  const float r = static_cast<float>(Signed16(heading)) * kRadians;
  p[0] += distance * std::sin(r);
  p[2] += distance * std::cos(r);
}
bool TopIs(GAME_ACTOR* a, const BEHAVIOR_DESC* row) {
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
  return top && top->row == row;
}
// The cross product of the line from a toward b with the offset of p: its
// sign is p's side of that line.
float SideOfLine(const float* a, const float* b, const float* p) {
  return (b[0] - a[0]) * (p[2] - a[2]) - (b[2] - a[2]) * (p[0] - a[0]);
}
}  // namespace guard_spot_help_local

namespace GSH = guard_spot_help_local;

void Actor_PlaceNearBasketGuard(const COURTEVAL_GUARD_CONTEXT* c, float p[4]) {
  if (!c || !c->opponent || !p) return;
  const float* o = GSH::Pos(c->opponent);
  p[0] = o[0] + c->bodyWidth * c->toBasket[0];
  p[2] = o[2] + c->bodyWidth * c->toBasket[2];
}

void CourtEval_UpdateBasketProximity(const COURTEVAL_GUARD_CONTEXT* c) {
  COURTEVAL_OPPONENT_SLOT* words = CourtEval_GetOpponentSlot(Actor_GetCourtSlot(c->opponent));
  if (!words) return;
  words->nearBasket = c->opponentToBasket < (words->nearBasket == 1 ? 213.36f : 182.88f) ? 1 : 0;
  words->farFlag = c->opponentToBasket > 30449.52f ? 1 : 0;
  if (COURTEVAL_DEFENDER_SLOT* slot = GSH::DefenderSlot(c->defender)) slot->near_basket = words->nearBasket;
}

int32_t CourtEval_GetHelpAngle(const COURTEVAL_GUARD_CONTEXT* c) {
  if (std::abs(GSH::Signed16(c->angleToAnchor - c->angleToBasket)) < GSH::kHelpAngle) return c->angleToBasket;
  const int32_t side = GSH::UpdateSide(c->defender, c->angleToBasket - c->angleToAnchor);
  return side == 1 ? c->angleToAnchor + GSH::kHelpAngle : c->angleToAnchor - GSH::kHelpAngle;
}

void CourtEval_PlaceAtHelpAngle(const COURTEVAL_GUARD_CONTEXT* c, float p[4]) {
  GSH::Step(p, CourtEval_GetHelpAngle(c), c->bodyWidth);
  const float k = 0.3f * c->opponentToAnchor * TeamAI_EvalCurve3(&GSH::kReachByDistance, c->opponentToBasket);
  p[0] += c->toAnchor[0] * k;
  p[2] += c->toAnchor[2] * k;
}

int32_t CourtEval_HasNoHelpBehind(const GAME_ACTOR* d, const GAME_ACTOR* o) {
  if (!d || !o || !d->team) return 0;
  const float* dp = GSH::Pos(d);
  for (GAME_ACTOR* q = d->team->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (q == d) continue;
    const float* qp = GSH::Pos(q);
    if (qp[0] * dp[0] < 0.0f) continue;
    if (Anim_GetStateCategory(q) == GSH::kFrontCategory) return 0;
    if (GSH::StillTime(q) > 0.0f && std::fabs(qp[2]) > 853.44f && std::fabs(qp[0]) < 426.72f) return 0;
  }
  return 1;
}

int32_t CourtEval_AddHelpOffset(float p[4], COURTEVAL_GUARD_CONTEXT* c) {
  const bool soft = (CourtEval_CurrentFlags() & CONTROL_STATE_FLAG_SOFT_DENY) != 0;
  // 1-5.
  const float a = c->trapping ? std::clamp(1.0f - (c->anchorToBasket - 304.8f) / 304.8f, 0.0f, 1.0f) : 0.0f;
  const float cc = std::clamp(60.96f + (c->opponentToAnchor - 182.88f) * 243.84f / 1036.32f, 60.96f, 304.8f);
  const float between = static_cast<float>(std::abs(GSH::Signed16(c->angleToBasket - c->angleToAnchor)));
  const float e = std::clamp(1.0f - (between - 24576.0f) * 0.75f / 8192.0f, 0.25f, 1.0f);
  const float f = TeamAI_EvalCurve3(&GSH::kReachByDistance, c->opponentToBasket);
  const float g = TeamAI_EvalCurve3(&GSH::kReachByTightness, c->tightness);
  const float h = std::clamp(1.0f - (c->opponentToAnchor - 762.0f) / 304.8f, 0.0f, 1.0f);
  const float k = soft ? 0.25f : 1.0f;
  const float m = std::clamp(1.1f - (c->anchorToBasket - 182.88f) * 0.1f / 304.8f, 1.0f, 1.1f);
  float o = e * ((1.0f - a) * cc + a * 304.8f) * f * (h * g + 1.0f - h) * k * m + c->bodyWidth;
  // 6. No play slot names a role yet, so every defender's role is below 8.
  if (c->opponentToBasket < 457.2f && CourtEval_HasNoHelpBehind(c->defender, c->opponent)) {
    const float t = std::clamp(152.4f - (c->opponentToBasket - 304.8f) * 30.48f / 152.4f, 121.92f, 152.4f);
    if (t >= o && Actor_IsDenyDistance(c->opponentToBasket) && MultiAnim_CanDeny(c->defender, c->opponent, 1)) {
      c->denyResult = 1;
      o = 7.62f;
    }
  }
  // 7-9.
  o = std::min(o, c->opponentToAnchor - 30.48f);
  const float t = std::clamp((1.0f - Anim_GetVelocityShare(c->opponent, c->toBasket)) / 3.0f, 0.0f, 1.0f / 3.0f);
  const int32_t A = static_cast<int32_t>(between * t);
  const int32_t side = GSH::UpdateSide(c->defender, c->angleToAnchor - c->angleToBasket);
  GSH::Step(p, side == 1 ? c->angleToBasket + A : c->angleToBasket - A, o);
  return c->trapping && !c->denyResult ? 1 : 0;
}

void CourtEval_RefineHelpPoint(float p[4], const COURTEVAL_GUARD_CONTEXT* c) {
  if (c->denyResult) return;
  // 1. Toward the anchor's side.
  const float b = std::clamp(182.88f + (std::fabs(p[0]) - 243.84f) * 152.4f / 365.76f, 182.88f, 335.28f);
  const float g = c->anchorSide > 0.0f ? std::max(p[0], -b) : std::min(p[0], b);
  const float w = std::clamp(1.0f - 0.8f * c->tightness, 0.2f, 1.0f) * std::fabs(c->anchorSide);
  p[0] += (g - p[0]) * w;
  // 2, 3.
  if (GameType_GetRuleWord(4) != 5) return;
  const GAME_ACTOR* as = c->defender->assignment ? c->defender->assignment : c->defender;
  float Q[4];
  Ball_PredictGroundPosition(Q, as, 0.3f);
  // 4. On the overload side the helper sits on the line from his man to
  // the basket where it crosses x = +-289.56.
  if (c->tightness <= 0.6f && CourtEval_IsOverloadSide(c->defender, c->opponent)) {
    float basket[4];
    GSH::Basket(basket);
    const float H = std::fabs(Q[0]) - 289.56f;
    const float len = GSH::Planar(Q, basket);
    const float vx = len > 0.0f ? (basket[0] - Q[0]) / len : 0.0f;
    const float vz = len > 0.0f ? (basket[2] - Q[2]) / len : 0.0f;
    if (H > 0.0f && vx != 0.0f) {
      const float k = std::fabs(H / vx);
      p[0] = Q[0] + vx * k;
      p[2] = Q[2] + vz * k;
    } else {
      p[0] = vx < 0.0f ? 289.56f : -289.56f;
    }
    return;
  }
  // 5, 6. The trap help toward the basket line; no play role is named, so
  // no team-mate holds the ball region's role.
  if (!c->trapping) return;
  float basket[4];
  GSH::Basket(basket);
  const float G = GSH::Planar(Q, basket);
  if (!(G > 0.0f)) return;
  const float n[2] = {(basket[0] - Q[0]) / G, (basket[2] - Q[2]) / G};
  const float J = TeamAI_EvalCurve2(&GSH::kTrapLaneWidth, b);
  const float L = TeamAI_EvalCurve3(&GSH::kTrapByDistance, G);
  if (L <= 0.0f) return;
  KZVECTOR4 N{}, pp{p[0], 0.0f, p[2], 1.0f}, qq{Q[0], 0.0f, Q[2], 1.0f}, bb{basket[0], 0.0f, basket[2], 1.0f};
  if (TeamAI_NearestPointOnSegment(&N, &pp, &qq, &bb)) {
    if (Util_Hypot(N.x - Q[0], N.z - Q[2]) < J) {
      N.x = Q[0] + n[0] * J;
      N.z = Q[2] + n[1] * J;
    }
  } else {
    N.x = basket[0] - n[0] * 91.44f;
    N.z = basket[2] - n[1] * 91.44f;
  }
  float S[2] = {N.x - p[0], N.z - p[2]};
  float len = Util_Hypot(S[0], S[1]);
  if (!(len > 0.0f)) return;
  const float cap = std::min((1.0f - 0.5f * c->tightness) * L * J, len / 2.0f);
  const float speed = Util_Hypot(GSH::Velocity(c->opponent)[0], GSH::Velocity(c->opponent)[2]);
  float step = cap * TeamAI_EvalCurve2(&GSH::kTrapBySpeed, speed);
  step = std::min(step, TeamAI_EvalCurve2(&GSH::kTrapStepLimit, c->tightness));
  p[0] += S[0] / len * step;
  p[2] += S[1] / len * step;
}

void CourtEval_ComputeHelpDenyPoint(float P[4], COURTEVAL_GUARD_CONTEXT* c) {
  // 1.
  c->denyResult = 0;
  if (MultiAnim_CanFrontPost() && CourtEval_TryFrontPost(c->opponent, c->defender, P)) {
    c->denyResult = 1;
    return;
  }
  // 2. The start: the man 0.2 s ahead, where he stands for a mover to a target.
  const float* o = GSH::Pos(c->opponent);
  const float* v = GSH::Velocity(c->opponent);
  const bool to_target = Behavior_IsComputerControlled(c->opponent) && GSH::TopIs(c->opponent, &BEHAVIOR_GO_TO_SPOT);
  const float ahead = to_target ? 0.0f : 0.2f;
  P[0] = o[0] + ahead * v[0];
  P[1] = 0.0f;
  P[2] = o[2] + ahead * v[2];
  P[3] = 1.0f;
  // 3.
  const bool weak = !(CourtEval_CurrentFlags() & CONTROL_STATE_FLAG_SOFT_DENY) && c->anchorSide * P[0] < 0.0f;
  // 4.
  const COURTEVAL_OPPONENT_SLOT* words = CourtEval_GetOpponentSlot(Actor_GetCourtSlot(c->opponent));
  const bool helping = GSH::TopIs(c->defender, &BEHAVIOR_HELP_ROTATE) || GSH::TopIs(c->defender, &BEHAVIOR_SHORT_GUARD);
  if (!helping && ((words && words->nearBasket) || c->zoneRequest)) {
    Actor_PlaceNearBasketGuard(c, P);
  } else if (!helping && ((words && words->farFlag && words->pickedUp) || c->helpAngleRequest)) {
    CourtEval_PlaceAtHelpAngle(c, P);
  } else {
    // The help coordinator names no ball region yet (0, never region 1).
    const bool deep = c->anchorDeep || (words && words->deep);
    if (weak && deep) {
      CourtEval_AddHelpOffset(P, c);
      CourtEval_RefineHelpPoint(P, c);
    } else if (CourtEval_AddHelpOffset(P, c)) {
      CourtEval_RefineHelpPoint(P, c);
    }
  }
  // 5. The wait for a man not picked up.
  if (c->pickedUp) return;
  if (c->pickupLevel == 0) {
    const int32_t slot = std::clamp(Actor_GetCourtSlot(c->opponent), 1, 5);
    const float w = GSH::kWaitDepth[GSH::OffencePlayState() == 2 ? 1 : 0][slot - 1];
    const float d = GSH::Direction();
    if (d * P[2] < w) P[2] = d * w;
  } else {
    CourtEval_ClampToPickupRange(c, P);
  }
}

int32_t CourtEval_IsDrivingAtDefender(const COURTEVAL_GUARD_CONTEXT* c, const GAME_ACTOR* d) {
  const ANIM_STATE* s = c->opponent ? c->opponent->anim_state : nullptr;
  if (!s || !d || s->speed < 0.625f) return 0;
  const float* o = GSH::Pos(c->opponent);
  const float* dp = GSH::Pos(d);
  if ((dp[0] - o[0]) * c->toBasket[0] + (dp[2] - o[2]) * c->toBasket[2] > 121.92f) return 0;
  const float a = static_cast<float>(s->move_angle) * GSH::kRadians;
  return s->speed * (std::sin(a) * c->toBasket[0] + std::cos(a) * c->toBasket[2]) > 0.625f ? 1 : 0;
}

int32_t CourtEval_IsHelpStance(const COURTEVAL_GUARD_CONTEXT* c) {
  if (c->trapping || (c->tightness >= 0.95f && c->separation < 182.88f)) return 1;
  // The heading record's bits 0x380 are the animation layer's and no heading
  // record keeps them: the rest of the test never holds.
  return 0;
}

int32_t CourtEval_ShouldGuardTight(const COURTEVAL_GUARD_CONTEXT* c, const float P[4]) {
  // 1.
  if (CourtEval_GetSlotReactionTime(Actor_GetCourtSlot(c->defender)) < 1.3f) return 1;
  if (!c->opponent) return 0;
  // 2. Outside live play only for the special play's actor, whom nothing names.
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  // 3.
  if (c->denyResult || CourtEval_IsOverloadSide(c->defender, c->opponent)) return 1;
  // 4.
  const float* d = GSH::Pos(c->defender);
  const float* o = GSH::Pos(c->opponent);
  float basket[4];
  GSH::Basket(basket);
  const float to_p[2] = {P[0] - d[0], P[2] - d[2]};
  if (c->opponentHeading[0] * to_p[0] + c->opponentHeading[2] * to_p[1] < 0.0f &&
      GSH::Planar(o, basket) > GSH::Planar(d, basket))
    return 0;
  // 5.
  const float away[4] = {P[0] - o[0], 0.0f, P[2] - o[2], 0.0f};
  const float al = Util_Hypot(away[0], away[2]);
  const float unit[4] = {al > 0.0f ? away[0] / al : 0.0f, 0.0f, al > 0.0f ? away[2] / al : 0.0f, 0.0f};
  if (Util_Hypot(to_p[0], to_p[1]) > 182.88f && Anim_GetVelocityShare(c->opponent, unit) <= -0.1f) return 1;
  // 6.
  if (Anim_GetStateCategory(c->opponent) == GSH::kCutCategory) return 1;
  if (Behavior_IsRunningCut(c->opponent)) return 1;
  if (CourtEval_IsDrivingAtDefender(c, c->defender)) return 1;
  const uint32_t buttons = c->opponent->controller ? c->opponent->controller->buttons : 0u;
  return (buttons & 0x5u) ? 1 : 0;
}

int32_t CourtEval_ComputeHelpDenySpot(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context) {
  if (!spot || !context) return 0;
  if (const auto entry = CourtEval_GetSpotServices()->CourtEval_ComputeHelpDenySpot) return entry(spot, context);
  if (!context->defender || !context->opponent) return 0;
  COURTEVAL_GUARD_CONTEXT* c = const_cast<COURTEVAL_GUARD_CONTEXT*>(context);
  GAME_ACTOR* d = c->defender;
  GAME_ACTOR* o = c->opponent;
  // 1-4.
  CourtEval_UpdateBasketProximity(c);
  CourtEval_ComputeHelpDenyPoint(spot->point, c);
  int32_t lane = 0;
  if (CourtEval_GetSlotReactionTime(Actor_GetCourtSlot(d)) < 1.3f) lane = CourtEval_KeepSpotOutOfLane(spot->point, d, o);
  spot->point[0] = std::clamp(spot->point[0], -701.04f, 701.04f);
  spot->point[2] = std::clamp(spot->point[2], -1371.6f, 1371.6f);
  spot->point[1] = 0.0f;
  spot->point[3] = 1.0f;
  // 5, 6.
  if (CourtEval_ShouldGuardTight(c, spot->point)) spot->flags = 0x44u;
  else if (CourtEval_IsHelpStance(c)) spot->flags = 0x40u;
  else spot->flags = 0;
  if (Actor_MustSprintToSpot(spot, d, o)) spot->flags |= GUARD_SPOT_BEATEN;
  if (c->denyResult) spot->flags |= 0x14u;
  // 7.
  if (!lane && !(spot->flags & GUARD_SPOT_TIGHT)) Actor_AdjustHelpSpot(spot, d, o, c);
  // 8, 9.
  const float* dp = GSH::Pos(d);
  const float dx = spot->point[0] - dp[0], dz = spot->point[2] - dp[2];
  const float q = dx * dx + dz * dz;
  const bool still = GSH::StillTime(o) > 0.0f;
  if (spot->flags == 0) {
    if (GSH::StillTime(d) > 0.0f && still && q < 1337.8f) spot->flags = 0x20u;
    if (CourtEval_IsSpotLoose(spot, d, o)) spot->flags = GUARD_SPOT_LOOSE;
  }
  if (!(spot->flags & 0x5u) && q < 23225.76f && still) {
    float basket[4];
    GSH::Basket(basket);
    const float* op = GSH::Pos(o);
    const float bx = op[0] - basket[0], bz = op[2] - basket[2];
    if (bx * bx + bz * bz > 133780.39f) spot->flags |= 0x80u;
  }
  return 1;
}

int32_t Actor_MustSprintToSpot(const COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, const GAME_ACTOR* opponent) {
  return CourtEval_IsDefenderBeaten(defender, opponent, spot);
}

int32_t Actor_AdjustHelpSpot(COURTEVAL_GUARD_SPOT* spot, const GAME_ACTOR* defender, const GAME_ACTOR* opponent,
                             const COURTEVAL_GUARD_CONTEXT* context) {
  if (!spot || !defender || !opponent || !context || !context->pickedUp) return 0;
  const float* op = GSH::Pos(opponent);
  const float dx = spot->point[0] - op[0], dz = spot->point[2] - op[2];
  const float n = Util_Hypot(dx, dz);
  if (n <= GSH::kHelpReach) return 0;
  spot->point[0] = op[0] + dx * GSH::kHelpReach / n;
  spot->point[2] = op[2] + dz * GSH::kHelpReach / n;
  return 1;
}

int32_t CourtEval_RequestFrontMove(GAME_ACTOR* o, GAME_ACTOR* d) {
  if (!o || !d) return 0;
  const int32_t m = Anim_ChooseDenyMove(d, o);
  int32_t counts[2];
  MultiAnim_GetDenyCounts(d, counts);
  if (m != Anim_GetDenyKind(d) && (m == 0 || (counts[0] < 2 && counts[1] < 1))) {
    // The clip set's request table names no deny move, so none is
    // requested: a deny held over 2 s ends.
    if (d->anim_state && d->anim_state->time_in_state > 2.0f) {
      Anim_CancelDeny(d);
      return 0;
    }
  }
  float basket[4];
  GSH::Basket(basket);
  const float* dp = GSH::Pos(d);
  const float dx = dp[0] - basket[0], dz = dp[2] - basket[2];
  return dx * dx + dz * dz < 209031.84f ? 1 : 0;
}

int32_t CourtEval_TryFrontPost(GAME_ACTOR* o, GAME_ACTOR* d, float P[4]) {
  if (!o || !d || !P) return 0;
  const float* op = GSH::Pos(o);
  P[0] = op[0];
  P[1] = 0.0f;
  P[2] = op[2];
  P[3] = 1.0f;
  const bool f = Anim_GetStateCategory(d) == GSH::kFrontCategory;
  // Past a band a defender not yet fronting only asks for the front move.
  auto cancel_or_request = [&]() {
    if (f && d->kind == ACTOR_KIND_PLAYER && Actor_GetCourtSlot(d) >= 1 && MultiAnim_IsDenyActive(d)) Anim_CancelDeny(d);
    else CourtEval_RequestFrontMove(o, d);
    return 0;
  };
  if (!CourtEval_HasNoHelpBehind(d, o)) return cancel_or_request();
  if (GSH::StillTime(o) <= 0.0f && !f) return 0;
  float basket[4];
  GSH::Basket(basket);
  const float r = GSH::Planar(op, basket);
  if (!Actor_IsDenyDistance(r)) return cancel_or_request();
  if (!f) {
    if (r >= 441.96f) return r >= 548.64f ? cancel_or_request() : 0;
    const float lag = CourtEval_GetSpotLag(d, P);
    if (lag >= 0.1f) return lag >= 0.2f ? cancel_or_request() : 0;
    if (CourtEval_GetGuardGap(d, o, 0.0f, 0.0f) >= 121.92f) return 0;
  }
  // Without an assignment point there is no side to keep; on the line is
  // the middle.
  float a[4];
  const bool same_side =
      !TeamAI_GetAssignmentPoint(d, a) || GSH::SideOfLine(op, basket, GSH::Pos(d)) * GSH::SideOfLine(op, basket, a) >= 0.0f;
  if (!same_side) return cancel_or_request();
  if (f) return CourtEval_RequestFrontMove(o, d);
  if (!MultiAnim_CanDeny(d, o, 1)) return 0;
  MultiAnim_StartDeny(d, Anim_ChooseDenyMove(d, o), P);
  return 1;
}

int32_t Actor_IsDenyPosition(const GAME_ACTOR* d, const GAME_ACTOR* o) {
  if (!d || !o) return 0;
  const float* dp = GSH::Pos(d);
  const float* op = GSH::Pos(o);
  if (!(GSH::Planar(dp, op) < GSH::kDenyReach)) return 0;
  const COURTEVAL_DEFENDER_SLOT* slot = GSH::DefenderSlot(d);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float* target = slot && slot->ball_target ? GSH::Pos(slot->ball_target) : ball ? ball->position : nullptr;
  if (!target || GSH::Planar(op, target) <= 0.0f) return 0;
  const int32_t to_d = static_cast<int32_t>(Util_Atan2Angle16(dp[0] - op[0], dp[2] - op[2]));
  const int32_t to_t = static_cast<int32_t>(Util_Atan2Angle16(target[0] - op[0], target[2] - op[2]));
  return std::abs(GSH::Signed16(to_d - to_t)) < GSH::kHelpAngle ? 1 : 0;
}

void CourtEval_UpdateDenyTimers(TEAM_GAME_RECORD* team) {
  if (!team) return;
  const float dt = GameTimer_GetLastStep();
  GAME_ACTOR* holder = nullptr;
  const bool on_holder = GameType_TestRuleBit(2, 10) != 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (on_holder && !GameMode_IsLocalVariant2() && ball) holder = ball->holder;
  for (GAME_ACTOR* q = team->first_player; q; q = Actor_GetNextTeammate(q)) {
    COURTEVAL_DEFENDER_SLOT* slot = GSH::DefenderSlot(q);
    if (!slot) continue;
    const GAME_ACTOR* man = on_holder ? holder : CourtEval_GetTeamControl(team)->assigned_opponents[Actor_GetCourtSlot(q)];
    if (man && Actor_IsDenyPosition(q, man)) slot->deny_timer += dt;
    else slot->deny_timer = std::max(0.0f, slot->deny_timer - 5.0f * dt);
  }
}

int32_t CourtEval_ResolveSplitType(int32_t type, float* w, float G, int32_t b_is_handler) {
  if (type == 3) {
    if (G > 0.6f) type = 4;
    else *w *= 0.5f;
  }
  if (type == 6) {
    if (*w >= 0.95f && b_is_handler) {
      *w = 1.0f;
      return 7;
    }
    if (*w < 0.95f) type = 4;
  }
  if (type == 5) {
    if (*w < 0.85f) type = 4;
    else {
      *w = 1.0f;
      return 5;
    }
  }
  if (type == 2) {
    if (*w <= 0.15f) {
      *w = 0.0f;
      return 2;
    }
    type = 4;
  }
  if (type == 6) return 6;
  // The general rule.
  if (*w >= 0.95f) {
    *w = 1.0f;
    return 5;
  }
  if (*w <= 0.05f) {
    *w = 0.0f;
    return 2;
  }
  return type;
}

namespace guard_spot_help_local {
constexpr TUNING_CURVE3 kSplitPreference = {-20.0f, 0.0f, 20.0f, 0.0f, 0.5f, 1.0f};
// The help-and-deny spot against one of the two, nudged along its basket
// line by 0.3 of his run toward the basket.
COURTEVAL_GUARD_CONTEXT SplitSide(GAME_ACTOR* d, GAME_ACTOR* o, int32_t help_angle, COURTEVAL_GUARD_SPOT* s) {
  COURTEVAL_GUARD_CONTEXT c;
  CourtEval_BuildGuardContext(&c, d, o, CourtEval_CurrentValue());
  c.helpAngleRequest = help_angle;
  *s = COURTEVAL_GUARD_SPOT{};
  CourtEval_ComputeHelpDenySpot(s, &c);
  float basket[4];
  Basket(basket);
  const float len = Planar(s->point, basket);
  if (len > 0.0f) {
    const float u[2] = {(basket[0] - s->point[0]) / len, (basket[2] - s->point[2]) / len};
    const float* v = Velocity(o);
    const float k = 0.3f * (u[0] * v[0] + u[1] * v[2]);
    s->point[0] += u[0] * k;
    s->point[2] += u[1] * k;
  }
  return c;
}
// Moves the point along its line to the basket to the distance r from it.
void ToBasketDistance(float p[4], float r) {
  float basket[4];
  Basket(basket);
  const float len = Planar(basket, p);
  if (!(len > 0.0f)) return;
  p[0] = basket[0] + (p[0] - basket[0]) * r / len;
  p[2] = basket[2] + (p[2] - basket[2]) * r / len;
}
float Rating67(const GAME_ACTOR* a) {
  return static_cast<float>(Player_GetRating(Player_GetActorGameState(a), 67));
}
}  // namespace guard_spot_help_local

int32_t CourtEval_ComputeSplitSpot(COURTEVAL_GUARD_SPOT* S, GAME_ACTOR* D, GAME_ACTOR* A, GAME_ACTOR* B,
                                   int32_t type) {
  if (!S) return 0;
  if (const auto entry = CourtEval_GetSpotServices()->CourtEval_ComputeSplitSpot) return entry(S, D, A, B, type);
  // 1.
  if (!D || (!A && !B)) return 0;
  if (!A) type = 7;
  if (!B) type = 1;
  float basket[4];
  GSH::Basket(basket);
  const GAME_ACTOR* as = D->assignment ? D->assignment : D;
  const float* P = GSH::Pos(as);
  if (type == 1 || type == 7) {
    // 2, 3.
    GAME_ACTOR* o = type == 1 ? A : B;
    const int32_t angle = type == 7 && GSH::Planar(GSH::Pos(B), basket) > 91.44f ? 1 : 0;
    COURTEVAL_GUARD_CONTEXT c;
    CourtEval_BuildGuardContext(&c, D, o, CourtEval_CurrentValue());
    c.helpAngleRequest = angle;
    *S = COURTEVAL_GUARD_SPOT{};
    CourtEval_ComputeHelpDenySpot(S, &c);
    S->flags |= GUARD_SPOT_TIGHT;
  } else {
    // 4.1, 4.2.
    COURTEVAL_GUARD_SPOT S1, S2;
    const COURTEVAL_GUARD_CONTEXT cB =
        GSH::SplitSide(D, B, GSH::Planar(GSH::Pos(B), basket) > 91.44f ? 1 : 0, &S2);
    const COURTEVAL_GUARD_CONTEXT cA = GSH::SplitSide(
        D, A, GSH::Planar(GSH::Pos(D), basket) - GSH::Planar(P, basket) > 91.44f ? 1 : 0, &S1);
    // 4.3.
    const float q = GSH::Planar(S1.point, basket), h = GSH::Planar(S2.point, basket);
    const float I = std::min(q, h);
    const float L = std::clamp(60.96f + (I - 365.76f) * 60.96f / 243.84f, 60.96f, 121.92f);
    GSH::ToBasketDistance(q > h ? S1.point : S2.point, I);
    // 4.4.
    const float N = std::clamp((q - h) * 0.5f / L + 0.5f, 0.0f, 1.0f);
    const float G = TeamAI_EvalCurve3(&GSH::kSplitPreference, GSH::Rating67(B) - GSH::Rating67(A));
    const float tA = cA.tightness, tB = cB.tightness;
    float w = std::clamp((tB * N + 2.0f * G) / ((1.0f - N) * tA + 2.0f * (1.0f - G) + tB * N + 2.0f * G), 0.0f, 1.0f);
    // 4.5.
    const GAME_BALL* ball = Ball_GetCurrentBall();
    type = CourtEval_ResolveSplitType(type, &w, G, ball && ball->holder == B ? 1 : 0);
    if (type == 2) S->flags = S1.flags;
    else if (type == 5 || type == 7) S->flags = S2.flags;
    else if (type == 4 && w > 0.0f && w < 1.0f) S->flags = S1.flags | S2.flags;
    else S->flags = w <= 0.5f ? S1.flags : S2.flags;
    // 4.6.
    S->flags &= ~GUARD_SPOT_LOOSE;
    if (type == 6) {
      const float r = GSH::Planar(S2.point, basket);
      GSH::ToBasketDistance(S2.point, r * (1.0f - std::max(w, 0.5f)));
      w = 0.5f;
    }
    // 4.7.
    const float* pa = GSH::Pos(A);
    const float* pb = GSH::Pos(B);
    const KZVECTOR4 g{pa[0] + w * (pb[0] - pa[0]), 0.0f, pa[2] + w * (pb[2] - pa[2]), 1.0f};
    const KZVECTOR4 s1{S1.point[0], 0.0f, S1.point[2], 1.0f}, s2{S2.point[0], 0.0f, S2.point[2], 1.0f};
    KZVECTOR4 near{};
    TeamAI_NearestPointOnSegment(&near, &g, &s1, &s2);
    S->point[0] = near.x;
    S->point[1] = 0.0f;
    S->point[2] = near.z;
    S->point[3] = 1.0f;
    // 4.8. Both close to their men: toward the basket by how one-sided it is.
    const float a1 = GSH::Planar(S1.point, pa), b2 = GSH::Planar(S2.point, pb);
    if (152.4f > a1 + (b2 - a1) * w) {
      const float r = GSH::Planar(S->point, basket);
      GSH::ToBasketDistance(S->point, r - std::fabs(1.0f - 2.0f * w) * std::min(r, 152.4f));
    }
    // 4.9.
    const float rd = GSH::Planar(GSH::Pos(D), basket);
    if (GSH::OffencePlayState() == 2 && GSH::Planar(S->point, basket) > rd) GSH::ToBasketDistance(S->point, rd);
    // 4.10.
    if (CourtEval_GetSlotReactionTime(Actor_GetCourtSlot(D)) < 1.3f && CourtEval_KeepSpotOutOfLane(S->point, D, A))
      S->flags |= 0x44u;
  }
  // 5.
  S->point[0] = std::clamp(S->point[0], -731.52f, 731.52f);
  S->point[2] = std::clamp(S->point[2], -1402.08f, 1402.08f);
  S->flags &= ~GUARD_SPOT_BEATEN;
  return type;
}
