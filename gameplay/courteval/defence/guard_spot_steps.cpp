#include "gameplay/courteval/defence/guard_spot_steps.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/stance_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/basket_angles.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "engine/math/matrix.h"
#include "engine/math/hypot.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "league/records/small_accessors.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/coach/defence_schemes.h"
#include "gameplay/gametype/hooks/team_schemes.h"
#include "gameplay/multianim/services/chase_services.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace guard_spot_steps_local {

constexpr float kBasketZ = 1274.445f;
constexpr float kHalfLength = 1432.56f;
constexpr float kShadeRange = 274.32f;
constexpr float kDegrees = 360.0f / 65536.0f;
constexpr TUNING_CURVE3 kLookAhead = {274.32f, 457.2f, 548.64f, 0.15f, 0.17f, 0.2f};
constexpr TUNING_CURVE3 kAnchorShading = {30.0f, 45.0f, 60.0f, 1.0f, 0.6f, 0.0f};
constexpr TUNING_CURVE3 kMinimumCushion = {243.84f, 609.6f, 914.4f, 60.96f, 121.92f, 213.36f};
constexpr TUNING_CURVE3 kMinimumBlend = {0.5f, 0.707f, 0.866f, 1.0f, 0.5f, 0.0f};
constexpr float kLateralShade[] = {0.0f, 0.0f, 40.0f, 30.0f, 60.0f, 20.0f, 80.0f, 20.0f, 90.0f, 0.0f, 95.0f, 0.0f};
constexpr float kFunnelAttacked[] = {0.0f, 0.0f, 30.0f, -30.0f, 80.0f, -30.0f, 90.0f, -15.0f};
constexpr TUNING_CURVE3 kFunnelDefault = {0.0f, 274.32f, 762.0f, -45.0f, -55.0f, -60.0f};
constexpr TUNING_CURVE3 kFunnelOther = {0.0f, 274.32f, 762.0f, 20.0f, 15.0f, 15.0f};
constexpr float kFunnelNear = 177245.16f;  // 421 squared
constexpr int32_t kPressureAngle = 7282;   // 40 degrees
constexpr float kPressureReach = 45522.49f;  // 213.36 squared
constexpr float kPressureLine = 83.82f;
constexpr float kCornerRadius = 220.7557f;
constexpr float kCornerX = 541.2443f;
constexpr float kCornerZ = 1211.8043f;

float Direction() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
const float* Pos(const GAME_ACTOR* a) { return Actor_GetPositionOrOrigin(a); }
void Basket(float out[4]) {
  out[0] = out[1] = 0.0f;
  out[2] = Direction() * kBasketZ;
  out[3] = 1.0f;
}
float Dot(const float* a, const float* b) { return a[0] * b[0] + a[2] * b[2]; }
float Planar(const float* a, const float* b) { return Util_Hypot(b[0] - a[0], b[2] - a[2]); }
float StillTime(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->stand_still_time : 0.0f; }
const float* Velocity(const GAME_ACTOR* a) {
  static constexpr float kStill[4] = {};
  return a && a->physics ? a->physics->velocity : kStill;
}
// Degrees to 16-bit units, halves away from zero.
int32_t Angle16(float degrees) { return static_cast<int32_t>(std::lround(degrees * 65536.0f / 360.0f)); }
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t Heading(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }
float Rating26(const GAME_ACTOR* a) {
  return static_cast<float>(Player_GetRating(Player_GetActorGameState(a), 26));
}
// A count-prefixed point table.
float Table(const float* t, float x) { return Util_EvalPointTable(t + 1, static_cast<int32_t>(t[0]), x); }

constexpr TUNING_CURVE3 kContestFacing = {30.0f, 90.0f, 180.0f, 0.0f, 30.0f, 45.0f};
constexpr int32_t kPostCategory = 0x24;
constexpr int32_t kPostSubStateWord = 22;
constexpr int32_t kPostSubStates[] = {17, 18, 20, 21, 23};
bool InPostMove(const GAME_ACTOR* a) {
  if (Anim_GetStateCategory(a) != kPostCategory || !a->anim_state) return false;
  const int32_t sub = reinterpret_cast<const int32_t*>(a->anim_state->params)[kPostSubStateWord];
  return std::find(std::begin(kPostSubStates), std::end(kPostSubStates), sub) == std::end(kPostSubStates);
}

constexpr uint32_t kBusy = 0x40u;
constexpr uint32_t kTurning = 0x20u;
constexpr float kEdgeCushion = 91.44f;
constexpr float kEdgeDepth = 457.2f;
constexpr TUNING_CURVE3 kLeadButtons = {0.4f, 0.7f, 1.0f, 152.4f, 213.36f, 304.8f};
constexpr TUNING_CURVE3 kLeadPlain = {0.4f, 0.7f, 1.0f, 91.44f, 152.4f, 243.84f};
constexpr uint32_t kLeadButtonBits = 0x1u | 0x4u;
constexpr float kContestDistance[] = {2, 213.36f, 1.0f, 457.2f, 0.0f};
constexpr float kContestAngle[] = {4, 2731.0f, 1.2f, 6372.0f, 1.0f, 16384.0f, 0.1f, 21845.0f, 0.0f};
constexpr int32_t kBehindWord = 4;
constexpr uint32_t kAssistStance = 1u << 20;
constexpr int32_t kFrozenCategory = 0x14;

bool Frozen(const GAME_ACTOR* a) { return CourtEval_IsFrozenReaction(a) != 0; }
uint32_t StateFlags(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->flag_word1 : 0u; }
uint32_t Buttons(const GAME_ACTOR* a) { return a && a->controller ? a->controller->buttons : 0u; }
constexpr TUNING_CURVE3 kRecoverPush = {-152.4f, -60.96f, 304.8f, 0.0f, 0.2f, 1.0f};
constexpr TUNING_CURVE3 kRecoverLimit = {152.4f, 304.8f, 457.2f, 91.44f, 152.4f, 457.2f};
constexpr TUNING_CURVE2 kShadeBasket = {457.2f, 609.6f, 0.0f, 1.0f};
constexpr TUNING_CURVE2 kShadeStanding = {0.0f, 0.5f, 1.0f, 0.0f};
constexpr TUNING_CURVE3 kShadeDriveAngle = {55.0f, 90.0f, 125.0f, 0.5f, 2.0f, 0.5f};
constexpr TUNING_CURVE2 kShadeScreenWeight = {40.0f, 85.0f, 0.0f, 1.0f};
constexpr int32_t kHandlerMoveCategory = 0x11;
constexpr int32_t kShadeWord = 5;
int32_t recover_suppressed = 0;
GAME_ACTOR* handler_screener = nullptr;
// The stance table is the animation layer's and is not kept: without a
// stance there is no allowance and no stance to break.
constexpr float kStanceAllowance = 0.0f;
// The stance condition reads the locomotion state's move record, which the
// locomotion state does not keep: it never holds.
constexpr bool kInStance = false;
}  // namespace guard_spot_steps_local

namespace GSS = guard_spot_steps_local;

void CourtEval_GetGuardAnchor(const COURTEVAL_GUARD_CONTEXT* c, float anchor[4]) {
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL) {
    std::copy(Rules_GetState()->inbound_spot, Rules_GetState()->inbound_spot + 4, anchor);
  } else if (GSS::StillTime(c->opponent) > 0.0f) {
    std::copy(GSS::Pos(c->opponent), GSS::Pos(c->opponent) + 4, anchor);
  } else {
    const float* v = GSS::Velocity(c->opponent);
    Ball_PredictGroundPosition(anchor, c->opponent, TeamAI_EvalCurve3(&GSS::kLookAhead, Util_Hypot(v[0], v[2])));
  }
  anchor[1] = 0.0f;
  CourtEval_ShadeAnchorByAngle(c, anchor);
  CourtEval_ClampToPickupRange(c, anchor);
}

void CourtEval_ShadeAnchorByAngle(const COURTEVAL_GUARD_CONTEXT* c, float anchor[4]) {
  const float* o = GSS::Pos(c->opponent);
  const float* d = GSS::Pos(c->defender);
  const float span = GSS::Planar(o, d);
  if (!(span * span < GSS::kShadeRange * GSS::kShadeRange) || span <= 0.0f) return;
  const int32_t to_defender = static_cast<int32_t>(Util_Atan2Angle16(d[0] - o[0], d[2] - o[2]));
  const int32_t to_anchor = static_cast<int32_t>(Util_Atan2Angle16(anchor[0] - o[0], anchor[2] - o[2]));
  const float delta = static_cast<float>(std::abs(GSS::Signed16(to_defender - to_anchor))) * GSS::kDegrees;
  const float r = TeamAI_EvalCurve3(&GSS::kAnchorShading, delta);
  if (!(r > 0.0f)) return;
  const float u[4] = {(d[0] - o[0]) / span, 0.0f, (d[2] - o[2]) / span, 0.0f};
  const float rel[4] = {anchor[0] - o[0], 0.0f, anchor[2] - o[2], 0.0f};
  const float k = GSS::Dot(rel, u) * r;
  const float s[4] = {-u[0] * k, 0.0f, -u[2] * k, 0.0f};
  anchor[0] += s[0];
  anchor[2] += s[2];
  if (GSS::StillTime(c->opponent) <= 0.0f) {
    const float from[4] = {anchor[0] - d[0], 0.0f, anchor[2] - d[2], 0.0f};
    const float K = GSS::Dot(from, s);
    if (K < 0.0f) {
      anchor[0] -= 0.5f * K * s[0];
      anchor[2] -= 0.5f * K * s[2];
    }
  }
}

void CourtEval_ClampToPickupRange(const COURTEVAL_GUARD_CONTEXT* c, float point[4]) {
  if (c->pickedUp != 0) return;
  const float dir = GSS::Direction();
  if (c->pickupRange > 0.0f) {
    float basket[4];
    GSS::Basket(basket);
    const float r = c->pickupRange + c->ballBonus;
    const float len = GSS::Planar(basket, point);
    if (len <= 0.0f) return;
    point[0] = basket[0] + (point[0] - basket[0]) * r / len;
    point[2] = basket[2] + (point[2] - basket[2]) * r / len;
  } else {
    // Distance from the attacked end line at most ballBonus - range.
    const float most = c->ballBonus - c->pickupRange;
    if (GSS::kHalfLength - dir * point[2] > most) point[2] = dir * (GSS::kHalfLength - most);
  }
}

float CourtEval_GetMinimumCushion(const COURTEVAL_GUARD_CONTEXT* c) {
  const float a = Anim_GetVelocityShare(c->opponent, c->toBasket);
  if (a <= 0.0f) return 0.0f;
  const float* o = GSS::Pos(c->opponent);
  const float* d = GSS::Pos(c->defender);
  const float rel[4] = {d[0] - o[0], 0.0f, d[2] - o[2], 0.0f};
  const float e = GSS::Dot(c->toBasket, rel);
  if (e <= 0.0f) return 0.0f;
  const float* v = GSS::Velocity(c->opponent);
  const float speed = Util_Hypot(v[0], v[2]);
  const float run = MultiAnim_GetRunSpeed(c->opponent, 1.0f);
  const float u = run > 0.0f ? std::min(speed / run, 1.0f) : 1.0f;
  const float span = Util_Hypot(rel[0], rel[2]);
  const float cosine = speed > 0.0f && span > 0.0f ? GSS::Dot(v, rel) / (speed * span) : 0.0f;
  const float B = TeamAI_EvalCurve3(&GSS::kMinimumBlend, cosine);
  const float F = TeamAI_EvalCurve3(&GSS::kMinimumCushion, c->opponentToBasket);
  return F > e ? u * (F * (1.0f - B) + e * B) : F * u;
}

void CourtEval_GetLateralShade(const COURTEVAL_GUARD_CONTEXT* c, float shade[4]) {
  const int32_t straight = GSS::Direction() > 0.0f ? 0 : 0x8000;
  const int32_t r = GSS::Signed16(c->angleToBasket - straight);
  const float deg = static_cast<float>(std::abs(r)) * GSS::kDegrees;
  const float cval = std::copysign(Util_EvalPointTable(GSS::kLateralShade, 6, deg), static_cast<float>(r));
  const float h = cval * std::clamp((c->opponentToBasket - 304.8f) / 304.8f, 0.0f, 1.0f);
  const float l = h * std::clamp(2.0f - 2.0f * c->tightness, 0.0f, 1.0f);
  shade[0] = l * -c->toBasket[2];
  shade[1] = 0.0f;
  shade[2] = l * c->toBasket[0];
  shade[3] = 0.0f;
}

uint32_t CourtEval_GetPressureFlag(const COURTEVAL_GUARD_CONTEXT* c) {
  constexpr uint32_t kPressure = 0x200u;
  if (Anim_IsPressureStance(c->defender, 0)) return kPressure;
  const float* o = GSS::Pos(c->opponent);
  const float* d = GSS::Pos(c->defender);
  if (Ball_GetAngleOffBasketLine(d, o) >= GSS::kPressureAngle) return 0;
  const float dx = d[0] - o[0], dz = d[2] - o[2];
  if (!(dx * dx + dz * dz < GSS::kPressureReach)) return 0;
  // Off the line through the man and the basket.
  if (!(std::fabs(dx * c->toBasket[2] - dz * c->toBasket[0]) < GSS::kPressureLine)) return 0;
  const COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(c->defender));
  if (!rec) return 0;
  const float rating = static_cast<float>(Player_GetRating(Player_GetActorGameState(c->defender), 12));
  const float T = std::clamp(2.0f + (rating - 25.0f) * 2.0f / 65.0f, 2.0f, 4.0f);
  const float left = rec->pressure_deadline - GameTimer_GetRootSeconds();
  return left >= 0.0f && left <= T ? kPressure : 0;
}

int32_t CourtEval_GetFunnelHeading(int32_t funnel_side, const float point[4]) {
  const float d = GSS::Direction();
  const float xd = d * point[0], zd = d * point[2];
  if (zd > 0.0f) {
    float basket[4];
    GSS::Basket(basket);
    const int32_t h = GSS::Signed16(static_cast<int32_t>(Util_Atan2Angle16(basket[0] - point[0], basket[2] - point[2])));
    const float dx = basket[0] - point[0], dz = basket[2] - point[2];
    if (!(dx * dx + dz * dz >= GSS::kFunnelNear)) return h;
    int32_t g = GSS::Angle16(
        Util_EvalPointTable(GSS::kFunnelAttacked, 4, static_cast<float>(std::abs(h)) * GSS::kDegrees));
    if (xd < 0.0f) g = -g;
    return h + g;
  }
  const int32_t side = xd <= 0.0f ? 1 : 2;
  const TUNING_CURVE3& curve = funnel_side != 0 && funnel_side != side ? GSS::kFunnelOther : GSS::kFunnelDefault;
  int32_t h = GSS::Angle16(TeamAI_EvalCurve3(&curve, std::fabs(point[0])));
  if (d < 0.0f) h = -0x8000 - h;
  return point[0] < 0.0f ? -h : h;
}

void CourtEval_ClampGuardSpot(const COURTEVAL_GUARD_CONTEXT* c, float point[4]) {
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) {
    point[0] = std::clamp(point[0], -579.12f, 579.12f);
    point[2] = std::clamp(point[2], -1249.68f, 1249.68f);
  } else {
    if (762.0f - std::fabs(point[0]) < GSS::kCornerRadius && GSS::kHalfLength - std::fabs(point[2]) < GSS::kCornerRadius) {
      const float cx = std::copysign(GSS::kCornerX, point[0]);
      const float cz = std::copysign(GSS::kCornerZ, point[2]);
      const float len = Util_Hypot(point[0] - cx, point[2] - cz);
      if (len > GSS::kCornerRadius) {
        point[0] = cx + (point[0] - cx) * GSS::kCornerRadius / len;
        point[2] = cz + (point[2] - cz) * GSS::kCornerRadius / len;
      }
    }
    point[0] = std::clamp(point[0], -670.56f, 670.56f);
    point[2] = std::clamp(point[2], -1386.84f, 1386.84f);
  }
  // Behind the basket as the man sees it: 30.48 in front of it on his line.
  float basket[4];
  GSS::Basket(basket);
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - point[0], basket[2] - point[2]));
  if (std::abs(GSS::Signed16(to_basket - c->angleToBasket)) >= 16385) {
    point[0] = basket[0] - 30.48f * c->toBasket[0];
    point[2] = basket[2] - 30.48f * c->toBasket[2];
  }
}

float CourtEval_GetContestValue(const GAME_ACTOR* a, const GAME_ACTOR* b, const float* distance_table,
                                const float* angle_table, float x) {
  if (!a || !b || !distance_table || !angle_table) return 0.0f;
  if (GSS::InPostMove(b)) x = 0.0f;
  const float* pa = GSS::Pos(a);
  const float* pb = GSS::Pos(b);
  const float* va = GSS::Velocity(a);
  const float* vb = GSS::Velocity(b);
  const float ta = std::min(x, 1.0f);
  const float q[4] = {pa[0] + va[0] * ta, 0.0f, pa[2] + va[2] * ta, 1.0f};
  const float ra = GSS::Rating26(a);
  const float k = ra > 0.0f ? std::clamp(GSS::Rating26(b) / ra, 0.5f, 1.5f) : 1.5f;
  const float tb = std::min(k * x, 1.0f);
  const float s[4] = {pb[0] + vb[0] * tb, 0.0f, pb[2] + vb[2] * tb, 1.0f};
  // The angle offset of A's facing, when it turns the way the basket lies.
  float basket[4];
  GSS::Basket(basket);
  const int32_t facing = a->physics ? a->physics->facing : 0;
  const int32_t f = GSS::Signed16(facing - GSS::Heading(pa, pb));
  const int32_t side = GSS::Signed16(GSS::Heading(q, basket) - GSS::Heading(q, s));
  const float o = GSS::Sign(f) != GSS::Sign(side)
                      ? 0.0f
                      : static_cast<float>(GSS::Angle16(
                            TeamAI_EvalCurve3(&GSS::kContestFacing, static_cast<float>(std::abs(f)) * GSS::kDegrees)));
  const float u = GSS::Table(distance_table, GSS::Planar(q, s));
  const float alpha = static_cast<float>(Ball_GetAngleOffBasketLine(q, s));
  const float beta = static_cast<float>(Ball_GetAngleOffBasketLine(s, q));
  return std::max(0.0f, 0.7f * GSS::Table(angle_table, alpha + o) * u +
                            0.3f * GSS::Table(angle_table, o - beta + 32768.0f) * u);
}

float Actor_GetPickupEdgeCushion(const COURTEVAL_GUARD_CONTEXT* c) {
  if (GSS::Frozen(c->opponent) || (GSS::StateFlags(c->opponent) & GSS::kBusy)) return 0.0f;
  return std::clamp(GSS::kEdgeCushion - c->pickupMargin * GSS::kEdgeCushion / GSS::kEdgeDepth, 0.0f, GSS::kEdgeCushion);
}

void CourtEval_LeadRunningOpponent(const COURTEVAL_GUARD_CONTEXT* c, float point[4]) {
  const float* o = GSS::Pos(c->opponent);
  const float* d = GSS::Pos(c->defender);
  if (!(GSS::Planar(o, d) < GSS::kShadeRange)) return;
  float basket[4];
  GSS::Basket(basket);
  if (!(GSS::Planar(d, basket) > 304.8f)) return;
  const float along[4] = {0.0f, 0.0f, GSS::Direction(), 0.0f};
  const float v = std::max(Anim_GetVelocityShare(c->opponent, c->toBasket), Anim_GetVelocityShare(c->opponent, along));
  const TUNING_CURVE3& curve = (GSS::Buttons(c->opponent) & GSS::kLeadButtonBits) ? GSS::kLeadButtons : GSS::kLeadPlain;
  if (!(v > curve.x0)) return;
  const float L = TeamAI_EvalCurve3(&curve, v);
  const float* vel = GSS::Velocity(c->opponent);
  const float speed = Util_Hypot(vel[0], vel[2]);
  if (speed <= 0.0f) return;
  const float B[4] = {vel[0] / speed, 0.0f, vel[2] / speed, 0.0f};
  const float rel[4] = {point[0] - d[0], 0.0f, point[2] - d[2], 0.0f};
  const float E = Util_Hypot(rel[0], rel[2]);
  const float K = E > 0.0f ? GSS::Dot(B, rel) : GSS::Dot(B, B);
  if (L > K && (E == 0.0f || K / E > 0.7f)) {
    point[0] += B[0] * (L - E + 30.48f);
    point[2] += B[2] * (L - E + 30.48f);
  }
}

int32_t CourtEval_IsDefenderBeaten(GAME_ACTOR* defender, const GAME_ACTOR* opponent, const COURTEVAL_GUARD_SPOT* spot) {
  if (!defender || !opponent || !spot) return 0;
  const float dir = GSS::Direction();
  const float* o = GSS::Pos(opponent);
  const float* d = GSS::Pos(defender);
  // 1.
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL && dir * o[2] < 0.0f) return 0;
  // 2.
  float basket[4];
  GSS::Basket(basket);
  const float a = GSS::Planar(o, basket);
  const float b = GSS::Planar(d, basket);
  const float g = CourtEval_GetGuardGap(defender, opponent, 0.0f, 0.15f);
  const float m = std::max(GSS::Planar(spot->point, d) - GSS::Planar(spot->point, o), 0.0f);
  // 3. A man-to-man guard on his way near the basket.
  BEHAVIOR_ENTRY* top = Behavior_GetTop(defender);
  if (Behavior_IsGuardingMan(defender)) {
    const float to_spot = GSS::Planar(d, spot->point);
    const float n[4] = {to_spot > 0.0f ? (spot->point[0] - d[0]) / to_spot : 0.0f, 0.0f,
                        to_spot > 0.0f ? (spot->point[2] - d[2]) / to_spot : 0.0f, 0.0f};
    const float to_basket[4] = {basket[0] - d[0], 0.0f, basket[2] - d[2], 0.0f};
    if (GSS::Dot(to_basket, n) > 0.707f * b && m < b && b < (GSS::kInStance ? 243.84f : 365.76f)) return 0;
    if (Behavior_GetWord(top->params, GSS::kBehindWord)) {
      const float rel[4] = {o[0] - d[0], 0.0f, o[2] - d[2], 0.0f};
      if (m > 152.4f || GSS::Dot(rel, n) > 274.32f) return 1;
      Behavior_SetWord(top->params, GSS::kBehindWord, 0);
    }
  }
  // 4. Close and level with a man far from the basket.
  const bool buttons_up = !(GSS::Buttons(opponent) & 0x1u) && !(GSS::Buttons(opponent) & 0x4u);
  if (m + g < 182.88f && (a - b > 243.84f || buttons_up) && a > 853.44f) return 0;
  // 5.
  const float v = CourtEval_GetContestValue(defender, opponent, GSS::kContestDistance, GSS::kContestAngle,
                                            GSS::kInStance ? 0.0f : 0.1f);
  return 1.0f - v > (GSS::kInStance ? 0.0f : 0.6f) ? 1 : 0;
}

void CourtEval_ComputeFarGuardSpot(const COURTEVAL_GUARD_CONTEXT* c, COURTEVAL_GUARD_SPOT* spot) {
  // 1-3.
  float P[4];
  CourtEval_GetGuardAnchor(c, P);
  float push = c->bodyWidth;
  const bool frozen = GSS::Frozen(c->opponent);
  const float e = Actor_GetPickupEdgeCushion(c);
  if (e > 0.0f) {
    spot->flags |= GUARD_SPOT_TIGHT | GUARD_SPOT_EXTRA_CUSHION;
    push += e;
  }
  P[0] += push * c->toBasket[0];
  P[2] += push * c->toBasket[2];
  // 4. Turned along the funnel.
  const uint32_t flags = GSS::StateFlags(c->opponent);
  if (!frozen && ((flags & GSS::kTurning) || !(flags & GSS::kBusy))) {
    const bool out_of_stance = (c->defender->controller && (c->defender->controller->assist_flags & GSS::kAssistStance)) ||
                               (c->defender->anim_state && c->defender->anim_state->stance_side != 1);
    int32_t h;
    if (out_of_stance) {
      h = c->angleToBasket;
    } else {
      const COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(c->defender));
      h = CourtEval_GetFunnelHeading(rec ? rec->funnel_side : 0, P);
    }
    const float r = static_cast<float>(h) * 9.58738e-5f;
    P[0] += 76.2f * std::sin(r);
    P[2] += 76.2f * std::cos(r);
  }
  // 5.
  std::copy(P, P + 4, spot->point);
  spot->point[1] = 0.0f;
  spot->point[3] = 1.0f;
  if (CourtEval_IsDefenderBeaten(c->defender, c->opponent, spot)) spot->flags |= GUARD_SPOT_BEATEN;
}

void CourtEval_GetAttackedBasket(float out[4]) { GSS::Basket(out); }
const float* CourtEval_GetVelocityOrStill(const GAME_ACTOR* a) { return GSS::Velocity(a); }

int32_t CourtEval_IsFrozenReaction(const GAME_ACTOR* a) {
  return a && a->anim_state && a->anim_state->desc && Anim_GetStateCategory(a) == GSS::kFrozenCategory &&
                 (a->anim_state->desc->id & 0x00FFFFFFu) == 0
             ? 1
             : 0;
}

void CourtEval_GetBasketPointToward(float point[4], const GAME_ACTOR* actor, float distance) {
  float basket[4];
  GSS::Basket(basket);
  std::copy(basket, basket + 4, point);
  if (!actor) return;
  const float* p = GSS::Pos(actor);
  const float len = GSS::Planar(basket, p);
  if (!(len > 0.01f)) return;
  const float r = std::min(distance, len - 91.44f);
  point[0] = basket[0] + (p[0] - basket[0]) * r / len;
  point[2] = basket[2] + (p[2] - basket[2]) * r / len;
}

int32_t CourtEval_PushSpotWithDrive(const GAME_ACTOR* defender, const GAME_ACTOR* opponent, float share,
                                    COURTEVAL_GUARD_SPOT* spot) {
  if (!defender || !opponent || !spot || !opponent->anim_state) return 0;
  const float magnitude = opponent->anim_state->speed;
  if (magnitude < 0.625f || GSS::Planar(GSS::Pos(defender), spot->point) > 243.84f) return 0;
  float basket[4];
  GSS::Basket(basket);
  const float* o = GSS::Pos(opponent);
  const float len = GSS::Planar(o, basket);
  const float n[4] = {len > 0.0f ? (basket[0] - o[0]) / len : 0.0f, 0.0f, len > 0.0f ? (basket[2] - o[2]) / len : 0.0f,
                      0.0f};
  const float a = static_cast<float>(opponent->anim_state->move_angle) * 9.58738e-5f;
  const float m[4] = {std::sin(a), 0.0f, std::cos(a), 0.0f};
  const float l = std::max(0.0f, std::max(GSS::Direction() * std::cos(a), GSS::Dot(n, m)));
  spot->point[0] += m[0] * l * share * magnitude;
  spot->point[2] += m[2] * l * share * magnitude;
  return 1;
}

int32_t CourtEval_KeepSpotOutOfLane(float S[4], const GAME_ACTOR* defender, const GAME_ACTOR* opponent) {
  if (!S || !defender || !opponent) return 0;
  // 1.
  const bool zone = (CourtEval_CurrentFlags() & CONTROL_STATE_FLAG_ZONE) != 0;
  const float* o = GSS::Pos(opponent);
  if ((zone && !GameType_IsLaneCountRunning()) || !Rules_IsPointInLane(S, 30.48f) || GSS::Planar(o, S) < 152.4f)
    return 0;
  // 2.
  const COURTEVAL_OPPONENT_SLOT* words = CourtEval_GetOpponentSlot(Actor_GetCourtSlot(opponent));
  const int32_t play = TeamAI_GetRecordKind(opponent->team ? opponent->team->side_index : -1);
  if (!zone && words && words->pickedUp == 0 && play != 4 && play != 5) {
    S[0] = words->xSide == 1 ? 350.52f : -350.52f;
    return 0;
  }
  // 3.
  const float len = GSS::Planar(o, S);
  const float q[4] = {o[0] + (S[0] - o[0]) / len * 152.4f, 0.0f, o[2] + (S[2] - o[2]) / len * 152.4f, 1.0f};
  float edge[4];
  GameType_GetLaneEdgePoint(S, edge);
  const float* d = GSS::Pos(defender);
  const float* nearer = GSS::Planar(d, q) < GSS::Planar(d, edge) ? q : edge;
  float P[4];
  std::copy(nearer, nearer + 4, P);
  // 4.
  if (zone) {
    const float x0 = std::copysign(350.52f, S[0]);
    const float z0 = std::copysign(746.76f, S[2]);
    const float u = GSS::Planar(S, P), dz = std::fabs(z0 - S[2]), dx = std::fabs(x0 - S[0]);
    if (std::min(u, dz) > dx) {
      std::copy(S, S + 4, P);
      P[0] = x0;
    } else if (u > dz) {
      std::copy(S, S + 4, P);
      P[2] = z0;
    }
  }
  // 5.
  std::copy(P, P + 4, S);
  return 1;
}

void CourtEval_SetRecoverSuppressed(int32_t suppressed) { GSS::recover_suppressed = suppressed ? 1 : 0; }
int32_t CourtEval_IsRecoverSuppressed() { return GSS::recover_suppressed; }
void CourtEval_SetHandlerScreener(GAME_ACTOR* screener) { GSS::handler_screener = screener; }
GAME_ACTOR* CourtEval_GetHandlerScreener() { return GSS::handler_screener; }

void CourtEval_RecoverTowardBasket(const COURTEVAL_GUARD_CONTEXT* c, float P[4], float a, float b) {
  // 1.
  const float g = CourtEval_GetGuardGap(c->defender, c->opponent, 0.0f, 0.15f) - GSS::kStanceAllowance;
  // 2, 3.
  float basket[4];
  GSS::Basket(basket);
  const float F = GSS::Planar(P, basket);
  const float G = std::clamp(1.0f - (F - 457.2f) * 0.5f / 762.0f, 0.5f, 1.0f);
  const float M = std::min(GSS::kInStance ? 91.44f : 0.0f, F);
  const float u[4] = {F > 0.0f ? (basket[0] - P[0]) / F : 0.0f, 0.0f, F > 0.0f ? (basket[2] - P[2]) / F : 0.0f, 0.0f};
  // 4.
  if (g > a && !GSS::recover_suppressed) {
    const float Q = std::clamp((g - a) * 0.5f / (b - a), 0.0f, 0.5f);
    const float push = TeamAI_EvalCurve3(&GSS::kRecoverPush, GSS::Dot(u, GSS::Velocity(c->opponent)));
    float O[2] = {(basket[0] - P[0]) * push * Q * G, (basket[2] - P[2]) * push * Q * G};
    float len = Util_Hypot(O[0], O[1]);
    if (len < M) {
      O[0] = u[0] * M;
      O[1] = u[2] * M;
      len = M;
    }
    const float limit = TeamAI_EvalCurve3(&GSS::kRecoverLimit, Player_GetDistanceToPoint(c->defender, P));
    if (len > limit && len > 0.0f) {
      O[0] *= limit / len;
      O[1] *= limit / len;
    }
    P[0] += O[0];
    P[2] += O[1];
  } else if (M != 0.0f) {
    // 5.
    P[0] += u[0] * M;
    P[2] += u[2] * M;
  }
}

void CourtEval_ShadeBallHandler(const COURTEVAL_GUARD_CONTEXT* c, float P[4]) {
  GAME_ACTOR* o = c->opponent;
  if (GameType_GetRuleWord(4) < 4 || !Actor_IsHoldingBall(o) || Anim_GetStateCategory(o) == GSS::kHandlerMoveCategory)
    return;
  const float* op = GSS::Pos(o);
  const float* dp = GSS::Pos(c->defender);
  // 1.
  float t = std::min(std::clamp(1.0f - (c->separation - 152.4f) / 121.92f, 0.0f, 1.0f),
                     std::clamp(1.0f - (GSS::Planar(op, P) - 152.4f) / 121.92f, 0.0f, 1.0f));
  if (t <= 0.0f) return;
  float basket[4];
  GSS::Basket(basket);
  const float v = TeamAI_EvalCurve2(&GSS::kShadeBasket, GSS::Planar(P, basket));
  if (v <= 0.0f) return;
  t = std::min(t, v);
  // 2.
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(c->defender);
  if (!Behavior_IsGuardingMan(c->defender) || !Behavior_GetWord(top->params, GSS::kShadeWord)) return;
  // 3.
  const float* vel = GSS::Velocity(o);
  const float run = MultiAnim_GetRunSpeed(o, 1.0f);
  const float E = TeamAI_EvalCurve2(&GSS::kShadeStanding, run > 0.0f ? Util_Hypot(vel[0], vel[2]) / run : 0.0f);
  const uint32_t flags = GSS::StateFlags(o);
  const bool moving = (flags & 0x1u) && !(flags & 0x40u) && Anim_GetStateCategory(o) != GSS::kPostCategory;
  const bool W = GSS::StillTime(o) > 0.0f;
  if (E <= 0.0f || moving) {
    // Drive shading across his basket line toward the assignment.
    const GAME_ACTOR* as = c->defender->assignment ? c->defender->assignment : c->defender;
    const float* ap = GSS::Pos(as);
    auto across = [&](float x, float z, float out[2]) {
      const float along = x * c->toBasket[0] + z * c->toBasket[2];
      out[0] = x - along * c->toBasket[0];
      out[1] = z - along * c->toBasket[2];
    };
    float X[2], Y[2] = {0.0f, 0.0f};
    across(ap[0] - op[0], ap[2] - op[2], X);
    if (flags & 0x20u) across(GSS::Velocity(as)[0], GSS::Velocity(as)[2], Y);
    const bool paired = o->anim_state && o->anim_state->pair_partner;
    if (Y[0] * X[0] + Y[1] * X[1] < -152.4f && paired) return;
    const float xl = Util_Hypot(X[0], X[1]);
    if (xl <= 15.24f && W) return;
    const int32_t facing = Anim_GetRootMotionFacing(o);
    float angle = static_cast<float>(std::abs(GSS::Signed16(c->angleToBasket - facing))) * GSS::kDegrees;
    if (std::abs(GSS::Signed16(static_cast<int32_t>(Util_Atan2Angle16(X[0], X[1])) - facing)) >= 0x4000) angle = 0.0f;
    const float h = W ? 0.0f : c->headingToBasket;
    float k = std::clamp(1.0f - h, 0.0f, 1.0f) + TeamAI_EvalCurve3(&GSS::kShadeDriveAngle, angle);
    if (W && (dp[0] - op[0]) * X[0] + (dp[2] - op[2]) * X[1] < 0.0f) k = TeamAI_EvalCurve3(&GSS::kShadeDriveAngle, 90.0f);
    const float s[2] = {X[0] * k * t, X[1] * k * t};
    const float old[2] = {P[0], P[2]};
    P[0] += s[0];
    P[2] += s[1];
    // A standing man's shade may not carry the point past the defender.
    if (W && s[0] * (dp[0] - old[0]) + s[1] * (dp[2] - old[1]) > 0.0f &&
        s[0] * (P[0] - dp[0]) + s[1] * (P[2] - dp[2]) > 0.0f) {
      P[0] = old[0];
      P[2] = old[1];
    }
    return;
  }
  // 4. Hand shading of a standing handler. No play state names the slots'
  // roles yet, so every man plays role 0.
  constexpr int32_t kRoleClass[10] = {0, 1, 2, 2, 0, 0, 0, 0, 2, 2};
  const int32_t role_class = kRoleClass[0];
  const float d = GSS::Direction();
  float w = 0.0f;
  float J = 0.0f;
  bool hand_rule = false;
  if (role_class == 0) {
    const float cv = (152.4f - std::fabs(op[0])) / 60.96f;
    if (cv > 0.0f) {
      hand_rule = true;
      w = std::min(std::fabs(cv), 1.0f);
    }
  } else if (role_class == 1) {
    hand_rule = true;
    w = 1.0f;
  } else {
    J = op[0];
    w = 1.0f;
  }
  if (hand_rule) {
    const PLAYERDATA* row = Actor_GetPlayerRow(o);
    const float side = row && RosterRecord_GetHandedness(row) ? 1.0f : -1.0f;
    J = side * d * 304.8f;
    // The first hand bit is the right hand, the second the left.
    if (o->anim_state && (flags & (ANIM_FIRST_HAND_BIT | ANIM_SECOND_HAND_BIT))) {
      const bool left_anim = (flags & ANIM_SECOND_HAND_BIT) != 0;
      if (left_anim != (side > 0.0f)) t *= 0.5f;
    }
  }
  const int32_t h = c->angleToBasket + static_cast<int32_t>(d) * (J < 0.0f ? 0x4000 : 0xc000);
  const float r = static_cast<float>(GSS::Signed16(h)) * 9.58738e-5f;
  float I = 0.0f, Z[2] = {0.0f, 0.0f};
  if (const GAME_ACTOR* sc = GSS::handler_screener) {
    KZVECTOR4 near{}, p{P[0], 0.0f, P[2], 1.0f}, a{GSS::Pos(sc)[0], 0.0f, GSS::Pos(sc)[2], 1.0f},
        bk{basket[0], 0.0f, basket[2], 1.0f};
    if (TeamAI_NearestPointOnSegment(&near, &p, &a, &bk)) {
      I = TeamAI_EvalCurve2(&GSS::kShadeScreenWeight,
                            static_cast<float>(Player_GetRating(Player_GetActorGameState(c->defender), 25)));
      Z[0] = near.x - a.x;
      Z[1] = near.z - a.z;
      const float zl = Util_Hypot(Z[0], Z[1]);
      if (zl > 0.0f) {
        const float scale = std::min(zl / 91.44f, 1.0f) * 91.44f / zl;
        Z[0] *= scale;
        Z[1] *= scale;
      }
    }
  }
  P[0] += (std::sin(r) * 91.44f * w * (1.0f - I) + I * Z[0]) * t;
  P[2] += (std::cos(r) * 91.44f * w * (1.0f - I) + I * Z[1]) * t;
}
