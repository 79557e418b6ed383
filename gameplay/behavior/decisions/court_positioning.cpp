#include "gameplay/behavior/decisions/court_positioning.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/decision_services.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "league/game_mode/settings/game_settings.h"

const BEHAVIOR_FREE_THROW_SPOT BEHAVIOR_FREE_THROW_SPOT_TABLE[BEHAVIOR_FREE_THROW_SPOTS] = {
    {0.0f, 853.44f, 0},
    {243.84f + 36.576f, 1136.9f, 1},
    {-243.84f - 36.576f, 1136.9f, 1},
    {213.36f, 396.24f, 2},
    {-213.36f, 426.72f, 2},
    {243.84f + 36.576f, 1255.78f, 1},
    {-243.84f - 36.576f, 1255.78f, 1},
    {-243.84f - 36.576f, 1021.08f, 1},
    {335.28f, 579.12f, 2},
    {-487.68f, 670.56f, 2},
};

namespace court_positioning_local {

namespace pg = player_geometry_inline;

uint32_t module_flags = 0;

constexpr float kBasketZ = ACTOR_BASKET_Z;
constexpr float kStopShort = 152.4f;
constexpr float kStepLimit = 304.8f;
constexpr float kAroundLimit = 243.84f;
constexpr float kAroundMinRadius = 815.34f;
constexpr float kAroundMaxX = 716.28f;
constexpr int32_t kAroundTurn = 7282;  // 40 degrees
constexpr float kScreenRadius = 152.4f;
constexpr float kScreenStandOff = 106.68f;
constexpr float kScreenReach = 304.8f;
constexpr float kEngagedRange = 914.4f;
constexpr float kMarkClampX = 731.52f;
constexpr float kMarkClampZ = 1402.08f;
constexpr float kMarkAllowed[] = {609.6f, 457.2f, 1219.2f, 762.0f, 2438.4f, 1066.8f};

float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
bool Placed(const GAME_ACTOR* a) { return a && a->physics; }
int32_t Dir() { return Actor_GetAttackDirection(Rules_GetState()->offence); }
float BasketZ() { return static_cast<float>(Dir()) * kBasketZ; }
int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)); }
int32_t HeadingTo(const float from[4], const float to[4]) { return Heading(to[0] - from[0], to[2] - from[2]); }
int32_t Diff(int32_t a, int32_t b) { return static_cast<int16_t>(a - b); }
int32_t AbsDiff(int32_t a, int32_t b) { return std::abs(Diff(a, b)); }
float Dist2(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}
float Dist(const float a[4], const float b[4]) { return std::sqrt(Dist2(a, b)); }
void SetPoint(float out[4], float x, float y, float z, float w) {
  out[0] = x;
  out[1] = y;
  out[2] = z;
  out[3] = w;
}
void Copy(float out[4], const float in[4]) { std::copy(in, in + 4, out); }
void Direction(int32_t angle, float* x, float* z) { Util_AngleSinCos(angle, x, z); }
bool HoldsBall(const GAME_ACTOR* a) { return Actor_IsHoldingBall(a) != 0; }
bool IsHuman(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot != -1; }
bool Active(const GAME_ACTOR* a) { return !(a->flags & ACTOR_FLAG_SKIP); }

GAME_ACTOR* OnCourtHolder() { return Behavior_GetOnCourtHolder(); }

// S moved toward T by at most the limit, stopping 152.4 short of it.
void StepToward(const float s[4], const float t[4], float limit, float out[4]) {
  const float dx = t[0] - s[0], dz = t[2] - s[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  const float d = len - kStopShort;
  if (d < 0.0f || len <= 0.0f) {
    Copy(out, s);
    return;
  }
  const float k = std::min(d, limit) / len;
  SetPoint(out, s[0] + k * dx, s[1], s[2] + k * dz, 1.0f);
}

// The point 40 degrees around the basket from the actor.
void AroundBasket(const GAME_ACTOR* actor, float out[4]) {
  const float basket[4] = {0.0f, 0.0f, BasketZ(), 1.0f};
  const float* p = Pos(actor);
  const int32_t from = HeadingTo(basket, p);
  const bool same = (Dir() > 0) == (p[0] > 0.0f);
  const int32_t a = from + (same ? kAroundTurn : -kAroundTurn);
  const float r = std::max(Dist(p, basket), kAroundMinRadius);
  float s, c;
  Direction(a, &s, &c);
  SetPoint(out, std::clamp(r * s, -kAroundMaxX, kAroundMaxX), 0.0f, basket[2] + r * c, 1.0f);
}

void Step(const float start[4], GAME_ACTOR* actor, const float target[4], float out[4], int32_t around) {
  float t[4];
  float limit = kStepLimit;
  if (around) {
    AroundBasket(actor, t);
    limit = kAroundLimit;
  } else if (target) {
    Copy(t, target);
  } else {
    Copy(out, start);
    return;
  }
  StepToward(start, t, limit, out);
}

// The players of the other team than the given one, in list order.
template <typename F>
void ForOpponents(const TEAM_GAME_RECORD* team, F f) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->team != team && Placed(a)) f(a);
}

// Inside the corridor from the actor toward the point at distance l:
// half-width w0 at the actor growing to w1 at the far end.
bool InCorridor(const float origin[4], float ux, float uz, float l, float w0, float w1, const float p[4]) {
  const float vx = p[0] - origin[0], vz = p[2] - origin[2];
  const float along = vx * ux + vz * uz;
  if (along < 0.0f || along > l) return false;
  const float across = std::fabs(vx * uz - vz * ux);
  return across <= w0 + (w1 - w0) * (l > 0.0f ? along / l : 0.0f);
}

}  // namespace court_positioning_local

namespace CPL = court_positioning_local;

GAME_ACTOR* Behavior_GetOnCourtHolder() {
  if (GameMode_IsLocalVariant2()) return nullptr;
  GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
  return h && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}

uint32_t Behavior_GetModuleFlags() { return CPL::module_flags; }
void Behavior_SetModuleFlags(uint32_t flags) { CPL::module_flags = flags; }

// ------------------------------------------------------------ steps

void Behavior_StepTowardTarget(GAME_ACTOR* actor, const GAME_ACTOR* other, float out[4], int32_t around_basket) {
  if (!CPL::Placed(actor) || !out) return;
  const float* target = CPL::Placed(other) ? CPL::Pos(other) : nullptr;
  CPL::Step(CPL::Pos(actor), actor, target, out, around_basket);
}

void Behavior_StepTowardTargetFromPlan(const float point[4], GAME_ACTOR* actor, float out[4], int32_t around_basket) {
  if (!CPL::Placed(actor) || !out) return;
  float start[4];
  Actor_GetPlayTargetPoint(start, actor);
  CPL::Step(start, actor, point, out, around_basket);
}

int32_t Behavior_IsAtOrPastPoint(const float point[4], const GAME_ACTOR* actor, const float from[4]) {
  if (!point || !from || !CPL::Placed(actor)) return 0;
  const float* a = CPL::Pos(actor);
  if (CPL::Dist2(a, point) <= CPL::kStopShort * CPL::kStopShort) return 1;
  const float dot = (from[0] - point[0]) * (a[0] - point[0]) + (from[2] - point[2]) * (a[2] - point[2]);
  return dot < 0.0f ? 1 : 0;
}

// ---------------------------------------------------------- screens

void Behavior_ComputeScreenPoints(BEHAVIOR_SCREEN_RECORD* record, const GAME_ACTOR* screener) {
  if (!record || !CPL::Placed(screener)) return;
  record->mode = 2;
  const float* s = CPL::Pos(screener);
  const float basket[4] = {0.0f, 0.0f, CPL::BasketZ(), 1.0f};
  const int32_t d = CPL::HeadingTo(s, basket);
  const int32_t turns[2][2] = {{41870, 34588}, {23666, 30948}};
  const int32_t* t = turns[record->side == 0 ? 0 : 1];
  for (int32_t i = 0; i < 2; ++i) {
    float x, z;
    CPL::Direction(d + t[i], &x, &z);
    CPL::SetPoint(record->points[i], s[0] + CPL::kScreenRadius * x, 0.0f, s[2] + CPL::kScreenRadius * z, 1.0f);
  }
  const float dx = record->points[0][0] - record->points[1][0];
  const float dz = record->points[0][2] - record->points[1][2];
  const float len = std::sqrt(dx * dx + dz * dz);
  CPL::SetPoint(record->unit, len > 0.0f ? dx / len : 0.0f, 0.0f, len > 0.0f ? dz / len : 0.0f, 0.0f);
}

void Behavior_UpdateScreenPointsForHolder(GAME_ACTOR* actor) {
  if (!actor || GameMode_IsLocalVariant2()) return;
  GAME_ACTOR* holder = CPL::OnCourtHolder();
  BEHAVIOR_ENTRY* top = holder ? Behavior_GetTop(holder) : nullptr;
  if (!top || top->row != &Behavior_UseScreen) return;
  BEHAVIOR_SCREEN_RECORD* r = Behavior_GetParams<BEHAVIOR_SCREEN_RECORD>(top);
  if (r->screener.word == Behavior_ActorWord(actor) && r->mark == 1) Behavior_ComputeScreenPoints(r, actor);
}

void Behavior_SetScreenTarget(const float point[4], const GAME_ACTOR* actor, BEHAVIOR_SCREEN_RECORD* record,
                              float value) {
  if (!point || !record || !CPL::Placed(actor)) return;
  record->mark = 1;
  CPL::Copy(record->target, point);
  const float* a = CPL::Pos(actor);
  const float dx = point[0] - a[0], dz = point[2] - a[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  CPL::SetPoint(record->direction, len > 0.0f ? dx / len : 0.0f, 0.0f, len > 0.0f ? dz / len : 0.0f, 0.0f);
  record->value = value;
}

void Behavior_ComputeScreenSpot(const GAME_ACTOR* screener, int32_t heading, const float point[4], float out[4],
                                int32_t mode) {
  if (!point || !out) return;
  if (!CPL::Placed(screener)) {
    CPL::Copy(out, point);
    return;
  }
  const float* s = CPL::Pos(screener);
  float x, z;
  if (mode == 1) {
    CPL::Direction(heading + 0x8000, &x, &z);
    const float m[4] = {s[0] + CPL::kScreenStandOff * x, 0.0f, s[2] + CPL::kScreenStandOff * z, 1.0f};
    const float d = CPL::Dist(m, point);
    if (d > CPL::kScreenReach) {
      const float k = CPL::kScreenReach / d;
      CPL::SetPoint(out, point[0] + k * (m[0] - point[0]), 0.0f, point[2] + k * (m[2] - point[2]), 1.0f);
    } else {
      CPL::Copy(out, m);
    }
    return;
  }
  CPL::Direction(heading + 0x4000, &x, &z);
  const float vx = s[0] - point[0], vz = s[2] - point[2];
  const float h = std::clamp(x * vx + z * vz, -CPL::kScreenReach, CPL::kScreenReach);
  // n is u turned a quarter to the right; the screener's signed distance
  // from the line is taken along it.
  const float nx = z, nz = -x;
  const float side = nx * vx + nz * vz;
  const float push = side < CPL::kScreenStandOff ? CPL::kScreenStandOff - side : 0.0f;
  CPL::SetPoint(out, point[0] + h * x + push * nx, 0.0f, point[2] + h * z + push * nz, 1.0f);
}

int32_t Behavior_IsBehindPoint(const GAME_ACTOR* actor, const float point[4], int32_t heading) {
  if (!point || !CPL::Placed(actor)) return 0;
  float x, z;
  CPL::Direction(heading, &x, &z);
  const float* a = CPL::Pos(actor);
  return x * (a[0] - point[0]) + z * (a[2] - point[2]) < -60.96f ? 1 : 0;
}

// ------------------------------------------------------------ breaks

int32_t Behavior_IsDefenceEngaged() {
  if (CPL::module_flags & BEHAVIOR_MODULE_DEFENCE_ENGAGED) return 1;
  const float* b = Ball_GetCurrentBall()->position;
  const int32_t dir = CPL::Dir();
  if (static_cast<float>(dir) * b[2] > 0.0f) return 0;
  const int32_t own_end = dir > 0 ? 0x8000 : 0;
  const TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  for (GAME_ACTOR* d = defence ? defence->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    if (!CPL::Placed(d) || !CPL::IsHuman(d) || d->controller->assist_flags) continue;
    const float* p = CPL::Pos(d);
    if (CPL::Dist2(p, b) <= CPL::kEngagedRange * CPL::kEngagedRange) return 1;
    if (std::fabs(p[2] - b[2]) <= CPL::kEngagedRange &&
        (d->controller->stick_magnitude <= 0.2f || CPL::AbsDiff(d->controller->stick_angle, own_end) <= 0x4000))
      return 1;
  }
  return 0;
}

int32_t Behavior_IsBreakOver() {
  if (static_cast<float>(CPL::Dir()) * Ball_GetCurrentBall()->position[2] > 0.0f) return 1;
  return Behavior_IsDefenceEngaged();
}

int32_t Behavior_AreMarkersInPlace() {
  const TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  const float* ball = Ball_GetCurrentBall()->position;
  for (GAME_ACTOR* d = defence ? defence->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    if (!CPL::Placed(d) || !Behavior_IsComputerControlled(d) || !Behavior_IsTopRow(d, &BEHAVIOR_GUARD_MAN)) continue;
    float p[4];
    if (!Actor_GetSpotTarget(d, p, CPL::Now())) {
      const float* q = CPL::Pos(d);
      CPL::SetPoint(p, std::clamp(q[0], -CPL::kMarkClampX, CPL::kMarkClampX), 0.0f,
                    std::clamp(q[2], -CPL::kMarkClampZ, CPL::kMarkClampZ), 1.0f);
    }
    const float allowed = Util_EvalPointTable(CPL::kMarkAllowed, 3, CPL::Dist(p, ball));
    if (CPL::Dist(CPL::Pos(d), p) > allowed) return 0;
  }
  return 1;
}

void Behavior_CountBreakNumbers(int32_t* attackers, int32_t* defenders) {
  int32_t a = 0, d = 0;
  GAME_ACTOR* h = CPL::OnCourtHolder();
  if (CPL::Placed(h)) {
    float basket[4];
    Player_GetTeamAttackBasket(basket, h);
    const float* hp = CPL::Pos(h);
    const float reach = CPL::Dist(hp, basket);
    const int32_t ahead = CPL::HeadingTo(hp, basket);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      if (!CPL::Placed(p)) continue;
      const float* pp = CPL::Pos(p);
      const int32_t gap = CPL::AbsDiff(CPL::HeadingTo(hp, pp), ahead);
      if (p->team == h->team) {
        if (p == h || gap <= 14564) ++a;
      } else if (gap <= 16384 || CPL::Dist(pp, basket) <= reach) {
        ++d;
      }
    }
  }
  if (attackers) *attackers = a;
  if (defenders) *defenders = d;
}

int32_t Behavior_ClassifyApproach(const GAME_ACTOR* actor, const float point[4], const float direction[4]) {
  if (!point || !CPL::Placed(actor)) return 0;
  const float* a = CPL::Pos(actor);
  const float s = CPL::Dist2(a, point);
  if (s < 11449.0f) return 1;
  if (direction && (direction[0] != 0.0f || direction[2] != 0.0f) &&
      CPL::AbsDiff(CPL::HeadingTo(a, point), CPL::Heading(direction[0], direction[2])) >= 8193)
    return 2;
  if (s >= 90000.0f) return 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (CPL::Placed(p) && CPL::Dist2(CPL::Pos(p), point) < 100.0f * 100.0f) return 3;
  return 0;
}

// ------------------------------------------------------------- spots

int32_t Behavior_ComputeSidePoint(const GAME_ACTOR* actor, float point[4], const float other[4]) {
  if (!point || !other || !CPL::Placed(actor)) return 0;
  const float* a = CPL::Pos(actor);
  if (std::fabs(a[0]) > 822.96f || std::fabs(a[2]) > 1493.52f) return 0;
  const float px = point[0] - a[0], pz = point[2] - a[2];
  const float m = std::sqrt(px * px + pz * pz);
  // A point on the actor has no line and no perpendicular to it.
  if (m <= 0.0f) return 0;
  const float ux = px / m, uz = pz / m;
  const float qx = other[0] - a[0], qz = other[2] - a[2];
  const float r = std::sqrt(qx * qx + qz * qz);
  const float cross = ux * qz - uz * qx;  // the other point's signed distance from the line
  if (m < r && std::fabs(cross) <= 60.96f) return 0;
  // The perpendicular on the other point's side.
  const float nx = cross >= 0.0f ? -uz : uz;
  const float nz = cross >= 0.0f ? ux : -ux;
  const float k = std::min(r + 30.48f, 457.2f);
  float x = other[0] + k * nx, z = other[2] + k * nz;
  const float dx = x - a[0], dz = z - a[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  if (len > 0.0f) {
    x += 500.0f * dx / len;
    z += 500.0f * dz / len;
  }
  point[0] = x;
  point[2] = z;
  return 1;
}

// ----------------------------------------------------------- facings

int32_t Behavior_GetStateFacing(const GAME_ACTOR* actor) {
  if (!CPL::Placed(actor)) return 0;
  const float* p = CPL::Pos(actor);
  const int32_t facing = actor->physics->facing;
  const int32_t state = GameType_GetCurrentStateId();
  if (state == 8 && actor->kind == ACTOR_KIND_REFEREE &&
      Behavior_HasContestOrReadFlag(const_cast<GAME_ACTOR*>(actor))) {
    const float* b = Ball_GetCurrentBall()->position;
    return std::fabs(b[2]) > RULES_COURT_HALF_LENGTH ? CPL::Heading(0.0f, -b[2]) : CPL::Heading(-b[0], 0.0f);
  }
  if (CPL::HoldsBall(actor)) return facing;
  if (state == 14) {
    const float spot[4] = {0.0f, 0.0f, static_cast<float>(CPL::Dir()) * 853.44f, 1.0f};
    return CPL::HeadingTo(p, spot);
  }
  if (state == 7) return CPL::HeadingTo(p, Rules_GetState()->inbound_spot);
  if (state == 18) return facing;
  return CPL::Placed(actor->assignment) ? CPL::HeadingTo(p, CPL::Pos(actor->assignment)) : facing;
}

void Behavior_SteerTowardPartner(GAME_ACTOR* actor) {
  if (!CPL::Placed(actor) || !actor->controller || !actor->body || Anim_GetStateCategory(actor) != 0x4B) return;
  const GAME_ACTOR* partner = actor->body->linked_actor;
  if (!CPL::Placed(partner) || partner->kind != ACTOR_KIND_PLAYER || Anim_GetStateCategory(partner) != 0x4B) return;
  const float* p = CPL::Pos(actor);
  const float basket[4] = {0.0f, 0.0f, CPL::BasketZ(), 1.0f};
  const int32_t a = CPL::HeadingTo(p, basket);
  const int32_t b = CPL::HeadingTo(p, CPL::Pos(partner));
  const int32_t c = CPL::AbsDiff(b, a);
  const float to_basket = CPL::Dist(p, basket);
  const bool allowed = c > 8191 ? (c < 24577 || to_basket < 426.72f) : to_basket > 243.84f;
  float s, cs;
  CPL::Direction(b, &s, &cs);
  const float* q = CPL::Pos(partner);
  const float r[4] = {q[0] + 60.96f * s, 0.0f, q[2] + 60.96f * cs, 1.0f};
  if (Rules_IsPointInLane(r, 0.0f) && r[0] * s < 0.0f) return;
  if (!Rules_IsPointInBounds(r, 0.0f) && r[2] * cs > 0.0f) return;
  if (!allowed) return;
  actor->controller->stick_magnitude = 1.0f;
  actor->controller->stick_angle = b & 0xFFFF;
}

GAME_ACTOR* Behavior_FindOpponentInLane(const GAME_ACTOR* actor) {
  if (!CPL::Placed(actor)) return nullptr;
  const float* p = CPL::Pos(actor);
  const float basket[4] = {0.0f, 0.0f, CPL::BasketZ(), 1.0f};
  const float to_basket = CPL::Dist(p, basket);
  const float s = to_basket - 60.96f;
  if (s < 60.96f) return nullptr;
  const float l = std::min(s, 304.8f);
  const float ux = (basket[0] - p[0]) / to_basket, uz = (basket[2] - p[2]) / to_basket;
  GAME_ACTOR* best = nullptr;
  float best_d2 = 0.0f;
  CPL::ForOpponents(actor->team, [&](GAME_ACTOR* o) {
    const float* q = CPL::Pos(o);
    if (!CPL::InCorridor(p, ux, uz, l, 76.2f, 152.4f, q)) return;
    const float d2 = CPL::Dist2(p, q);
    if (!best || d2 < best_d2) {
      best = o;
      best_d2 = d2;
    }
  });
  return best;
}

int32_t Behavior_MayStepToPoint(GAME_ACTOR* actor, const float point[4]) {
  if (!point || !CPL::Placed(actor) || !actor->anim_state) return 0;
  const int32_t category = Anim_GetStateCategory(actor);
  if (category == 0x3E) return 0;
  if (Anim_ReadHoldMark(actor->anim_state)) return 0;
  // Busy bit 0x20 of the first flag word: the state is in the middle of a step.
  if (category == 0x2C || (actor->anim_state->flag_word1 & 0x20u)) return 0;
  const float* a = CPL::Pos(actor);
  const float reach2 = CPL::Dist2(a, point);
  const int32_t way = CPL::HeadingTo(a, point);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p == actor || !CPL::Placed(p)) continue;
    const float* q = CPL::Pos(p);
    if (CPL::Dist2(a, q) < reach2 && CPL::AbsDiff(CPL::HeadingTo(a, q), way) <= 5461) return 0;
  }
  return 1;
}

void Behavior_StartBumpReaction(int32_t heading, int32_t kind, GAME_ACTOR* actor, int32_t flag) {
  if (kind != 1 || !CPL::Placed(actor)) return;
  static constexpr int32_t kPlain[4][2] = {{16, 16}, {17, 17}, {18, 19}, {15, 15}};
  static constexpr int32_t kHeavy[7][2] = {{6, 6}, {8, 8}, {7, 7}, {11, 11}, {12, 12}, {13, 14}, {10, 10}};
  const int32_t side = CPL::Diff(heading, actor->physics->facing) <= 0 ? 1 : 0;
  const int32_t code = side ? 4 : 2;
  if (flag && !(actor->anim_player && (actor->anim_player->clip_word & (1u << 4)))) return;
  const uint32_t word = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
  const int32_t type = flag ? kHeavy[word % 7][side] : kPlain[word & 3u][side];
  MultiAnim_RequestActionReaction(actor, type, code);
}

// ------------------------------------------------------ set-play options

int32_t Behavior_PlayOptionExpired(const BEHAVIOR_PLAY_OPTION_BLOCK* block, const GAME_ACTOR* actor) {
  if (!block || !CPL::Placed(actor)) return 0;
  if (Anim_GetStateCategory(actor) == 0x2D) return 1;
  const float t = CPL::Now() - block->start_time;
  if (!(t > 0.5f)) return 0;
  if (block->expired_mark) return 1;
  const GAME_ACTOR* target = block->target;
  if (CPL::Placed(target) && CPL::HoldsBall(target) &&
      Rules_GetDistanceToBasket(actor) > Rules_GetDistanceToBasket(target) + 152.4f)
    return 1;
  return block->kind == 6 || (block->kind == 1 && t > 1.5f) || t > 4.0f ? 1 : 0;
}

int32_t Behavior_PlayOptionReady(const BEHAVIOR_PLAY_OPTION_BLOCK* block) {
  if (!block) return 0;
  if (block->ready_mark == 1) return 1;
  const GAME_ACTOR* target = block->target;
  if (CPL::Placed(target)) {
    if (CPL::HoldsBall(target)) return 1;
    const float spot[4] = {block->second_point[0], block->second_point[1], block->second_point[2], 1.0f};
    if (CPL::Dist2(CPL::Pos(target), spot) <= 304.8f * 304.8f) return 1;
  }
  if (block->kind == 6) return 0;
  int32_t first = 0, second = 0;
  Actor_GetPlayStepWords(target, &first, &second);
  if (first != block->order[0]) return first > block->order[0] ? 1 : 0;
  return second > block->order[1] ? 1 : 0;
}

int32_t Behavior_PlayOptionInPlace(const BEHAVIOR_PLAY_OPTION_BLOCK* block, const GAME_ACTOR* actor) {
  if (!block || !CPL::Placed(actor)) return 0;
  const float* a = CPL::Pos(actor);
  if (CPL::Dist2(a, block->point) > 182.88f * 182.88f) return 0;
  const GAME_ACTOR* target = block->target;
  if (CPL::Placed(target)) {
    float x, z;
    CPL::Direction(block->heading, &x, &z);
    const float* t = CPL::Pos(target);
    if (x * (t[0] - block->point[0]) + z * (t[2] - block->point[2]) < 152.4f) return 1;
  }
  const GAME_ACTOR* second = block->second;
  if (!CPL::Placed(second)) return 1;
  return CPL::Dist2(CPL::Pos(second), a) <= 182.88f * 182.88f ? 1 : 0;
}

// ------------------------------------------------------- transitions

namespace court_positioning_local {

constexpr float kFoot = 30.48f;

float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
uint32_t RandomWord() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

int32_t EndGamePlanKind(const TEAM_GAME_RECORD* team) {
  const TeamCoachRecord* r = team ? Player_GetTeamCoachRecord(team->side_index) : nullptr;
  return r && r->late_game_plan_entry ? r->late_game_plan_entry->code : 0;
}

void ClampPoint(float p[4], float x, float z) {
  p[0] = std::clamp(p[0], -x, x);
  p[2] = std::clamp(p[2], -z, z);
}

}  // namespace court_positioning_local

void Behavior_ComputeTransitionSpot(const GAME_ACTOR* actor, float out[4]) {
  if (!out || !CPL::Placed(actor)) return;
  const float* p = CPL::Pos(actor);
  const float* ball = Ball_GetCurrentBall()->position;
  const float dir = static_cast<float>(CPL::Dir());
  int32_t o = Util_DegreesToAngle16(static_cast<float>(static_cast<int32_t>(CPL::RandomWord() % 41u) - 20));
  float b, c;
  int32_t a;
  if (std::fabs(ball[0]) < 762.0f) {
    b = std::fabs(p[0]);
    a = p[0] < 0.0f ? -0x4000 : 0x4000;
    c = 518.16f;
  } else {
    b = std::fabs(p[2]);
    a = p[2] < 0.0f ? 0x8000 : 0;
    c = 1188.72f;
  }
  const int32_t v = c < b ? a + 0x8000 : a;
  if (dir * ball[2] < 1432.56f) o += dir * p[2] > -640.08f ? (dir > 0.0f ? 0x8000 : 0) : v;
  else o += v;
  const uint32_t spread = actor->team && TeamAI_GetRecordKind(actor->team->side_index) == 1 ? 7u : 15u;
  const float w = static_cast<float>(CPL::RandomWord() % spread + 6u) * CPL::kFoot;
  float s, cs;
  CPL::Direction(o, &s, &cs);
  CPL::SetPoint(out, p[0] + w * s, 0.0f, p[2] + w * cs, 1.0f);
  CPL::ClampPoint(out, 670.56f, 1341.12f);
  if (dir * ball[2] > -30.48f || CPL::EndGamePlanKind(Rules_GetState()->offence) == 4) Behavior_PushOutOfArc(out);
}

void Behavior_ComputeSlotTransitionSpot(const GAME_ACTOR* actor, float out[4]) {
  if (!out || !CPL::Placed(actor)) return;
  const float dir = static_cast<float>(CPL::Dir());
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (slot == 2) {
    const float x = 152.4f + CPL::Random() * 152.4f;
    const float x_sign = (CPL::RandomWord() & 1u) ? -1.0f : 1.0f;
    const float z = 152.4f + CPL::Random() * 152.4f;
    const float z_sign = (CPL::RandomWord() & 1u) ? -1.0f : 1.0f;
    CPL::SetPoint(out, x_sign * x, 0.0f, dir * 1158.24f + z_sign * z, 1.0f);
  } else if (slot == 1) {
    const float* ball = Ball_GetCurrentBall()->position;
    const float away = ball[0] >= CPL::Pos(actor)[0] ? 1.0f : -1.0f;
    const float dx = 457.2f - CPL::Random() * 304.8f;
    const float dz = 457.2f - CPL::Random() * 304.8f;
    CPL::SetPoint(out, ball[0] + away * dx, 0.0f, ball[2] - dir * dz, 1.0f);
    if (CPL::EndGamePlanKind(Rules_GetState()->offence) == 4) Behavior_PushOutOfArc(out);
  } else {
    Behavior_ComputeTransitionSpot(actor, out);
  }
  CPL::ClampPoint(out, 609.6f, 1280.16f);
}

void Behavior_CollectNearbyOpponents(const GAME_ACTOR* actor, const GAME_ACTOR* excluded,
                                     BEHAVIOR_NEARBY_OPPONENTS* out) {
  if (!out) return;
  out->count = 0;
  if (!CPL::Placed(actor) || !actor->team) return;
  const float* p = CPL::Pos(actor);
  float basket[4];
  Player_GetTeamAttackBasket(basket, actor);
  const int32_t a = CPL::HeadingTo(p, basket);
  const int32_t dir = Actor_GetAttackDirection(actor->team);
  // A posting player's side is his state's side word.
  const bool side = Anim_GetStateCategory(actor) == 0x24 && actor->anim_state ? actor->anim_state->side_value[0] == 1
                                                                              : static_cast<float>(dir) * p[0] > 0.0f;
  const TEAM_GAME_RECORD* other = actor->team->opponent;
  for (GAME_ACTOR* o = other ? other->first_player : nullptr; o && out->count < BEHAVIOR_NEARBY_MAX;
       o = Actor_GetNextTeammate(o)) {
    if (o == excluded || !CPL::Placed(o) || !CPL::Active(o)) continue;
    const float* q = CPL::Pos(o);
    const float* v = o->physics->velocity;
    const float ahead[4] = {q[0] + 0.2f * v[0], 0.0f, q[2] + 0.2f * v[2], 1.0f};
    const float d = CPL::Dist(p, ahead);
    if (d > 487.68f) continue;
    int32_t h = CPL::Diff(CPL::HeadingTo(p, ahead), a);
    if (side) h = -h;
    out->entries[out->count++] = {o, h, d};
  }
}

// ------------------------------------------------------- free throws

float Behavior_GetHandDepth(const GAME_ACTOR* actor) {
  float hand[4] = {};
  if (actor) Behavior_GetHandOffset(actor, hand);
  return -hand[2];
}

int32_t Behavior_GetFreeThrowSpot(const GAME_ACTOR* actor, int32_t index, float out[4], int32_t* facing) {
  if (index < 0 || index >= BEHAVIOR_FREE_THROW_SPOTS || !out) return 0;
  const GAME_ACTOR* shooter = Rules_GetState()->restart_actor;
  const int32_t d = shooter && shooter->team ? Actor_GetAttackDirection(shooter->team) : 1;
  const BEHAVIOR_FREE_THROW_SPOT& spot = BEHAVIOR_FREE_THROW_SPOT_TABLE[index];
  const float z = spot.z + (index == 0 ? Behavior_GetHandDepth(actor) : 0.0f);
  int32_t f = 0;
  if (spot.facing_rule == 1) f = CPL::Heading(-spot.x, 0.0f);
  else if (spot.facing_rule == 2) f = CPL::Heading(-spot.x, CPL::kBasketZ - z);
  const float fd = static_cast<float>(d);
  CPL::SetPoint(out, fd * spot.x, 0.0f, fd * z, 1.0f);
  if (d < 0) f += 0x8000;
  if (facing) *facing = f & 0xFFFF;
  return d;
}

void Behavior_GetFreeThrowShooterSpot(float out[4], const GAME_ACTOR* actor) {
  if (!out) return;
  const GAME_ACTOR* shooter = Rules_GetState()->restart_actor;
  const float d = static_cast<float>(shooter && shooter->team ? Actor_GetAttackDirection(shooter->team) : 1);
  CPL::SetPoint(out, 0.0f, 0.0f, d * (853.44f + Behavior_GetHandDepth(actor)), 1.0f);
}

int32_t Behavior_IsNearPlannedSpot(GAME_ACTOR* actor) {
  if (!CPL::Placed(actor)) return 0;
  float p[4];
  Actor_GetPlayTargetPoint(p, actor);
  const float basket[4] = {0.0f, 0.0f, CPL::BasketZ(), 1.0f};
  const float d = CPL::Dist(CPL::Pos(actor), p);
  if (CPL::Dist(p, basket) < 274.0f) return d < 185.0f ? 1 : 0;
  const bool computer = !CPL::IsHuman(actor) || actor->controller->assist_flags;
  if (computer) return d < 125.0f || Behavior_IsOnlySpotThenMove54(actor) ? 1 : 0;
  return d < 150.0f ? 1 : 0;
}

int32_t Behavior_GetEndGameShotMode(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  switch (Anim_GetStateCategory(actor)) {
    case 10: case 22: case 23: case 38: case 39: case 48: return 5;
    default: break;
  }
  const int32_t k = CPL::EndGamePlanKind(actor->team);
  const OFFENCE_SLOT_RECORD* slot = TeamAI_GetSlotRecord(actor);
  const bool counts = slot && !(actor->anim_state && (actor->anim_state->flag_word1 & (1u << 6)));
  const int32_t first = counts && slot->targets[0] ? 1 : 0;
  const int32_t second = counts && slot->targets[1] ? 1 : 0;
  if (k == 1) return 0;
  if (k == 4) return 3 + first;
  if (k == 5) return 1 + second;
  return Actor_GetClockTimeLeft() > 8.0f ? 0 : 1 + second;
}

int32_t Behavior_IsPlayEntryDone(const BEHAVIOR_PLAY_ENTRY* table, int32_t index, const GAME_ACTOR* actor) {
  if (!table || index < 0 || !CPL::Placed(actor)) return 0;
  const BEHAVIOR_PLAY_ENTRY& e = table[index];
  GAME_ACTOR* q = e.player;
  if (!CPL::Placed(q)) return 0;
  float p[4];
  CPL::Copy(p, e.point);
  if (Behavior_IsTopRow(q, &Behavior_PlayOption)) Behavior_GetPlayOptionSpot(q, p);
  const int32_t category = Anim_GetStateCategory(q);
  if (category == 45 || category == 35 || Behavior_IsInCommittedAction(q)) return 1;
  if (e.flag == 1) return 0;
  if (Behavior_GetPlayOptionWord32(q) != 0 || CPL::Dist(CPL::Pos(q), p) < 50.0f) return 1;
  return CPL::Dist(CPL::Pos(actor), p) - 150.0f < 1.1f * CPL::Dist(CPL::Pos(q), p) ? 0 : 1;
}
