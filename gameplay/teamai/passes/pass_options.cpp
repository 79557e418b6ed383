#include "gameplay/teamai/passes/pass_options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/actors/core/move_decision_types.h"
#include "gameplay/multianim/passes/pass_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/passes/move_adjust.h"
#include "gameplay/teamai/passes/move_seams.h"
#include "gameplay/teamai/passes/pass_outcome.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace pass_options_local {

constexpr float kBasketZ = 1274.445f;
constexpr TUNING_CURVE3 kCloseness = {30.48f, 60.96f, 182.88f, -1.0f, -0.5f, 0.0f};
constexpr TUNING_CURVE2 kSideReach = {304.8f, 762.0f, 182.88f, 335.28f};
constexpr float kHeightShare[] = {60.96f, 0.7f, 121.92f, 1.0f, 259.08f, 1.0f, 335.28f, 0.0f};
constexpr float kCloseLimitLow[5] = {914.4f, 914.4f, 0.0f, 0.0f, 0.0f};
constexpr float kCloseLimitHigh[5] = {914.4f, 1005.84f, 0.0f, 0.0f, 0.0f};
constexpr int32_t kPasses = 6;
constexpr uint32_t kFlightFlags = 0x4000u | 0x8000u;  // the option flags the flight set-up reads

// Rows of (key, points): points are (x, y) pairs.
struct TABLE_ROW {
  float key;
  const float* points;
  int32_t count;
};
template <size_t N>
float Eval2D(const TABLE_ROW (&rows)[N], float a, float b) {
  if (a <= rows[0].key) return Util_EvalPointTable(rows[0].points, rows[0].count, b);
  for (size_t i = 1; i < N; ++i) {
    if (a < rows[i].key) {
      const float lo = Util_EvalPointTable(rows[i - 1].points, rows[i - 1].count, b);
      const float hi = Util_EvalPointTable(rows[i].points, rows[i].count, b);
      return lo + (hi - lo) * (a - rows[i - 1].key) / (rows[i].key - rows[i - 1].key);
    }
  }
  return Util_EvalPointTable(rows[N - 1].points, rows[N - 1].count, b);
}
constexpr float kGo152[] = {30.0f, 0.0f, 90.0f, 0.2f, 180.0f, 0.4f};
constexpr float kGo243[] = {30.0f, 0.0f, 90.0f, 0.4f};
constexpr float kGo365[] = {30.0f, 0.0f, 90.0f, 0.4f, 180.0f, 0.65f};
constexpr TABLE_ROW kGetGoing[] = {{152.4f, kGo152, 3}, {243.84f, kGo243, 2}, {365.76f, kGo365, 3}};
constexpr float kDelayNear[] = {0.0f, 0.35f, 16384.0f, 0.4f, 32768.0f, 0.5f};
constexpr float kDelayFar[] = {0.0f, 0.35f, 16384.0f, 0.4f, 32768.0f, 0.7f};
constexpr TABLE_ROW kReleaseDelay[] = {{304.8f, kDelayNear, 3}, {762.0f, kDelayFar, 3}};

bool Valid(const GAME_ACTOR* a) { return a && a->physics; }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
const float* Vel(const GAME_ACTOR* a) { return a->physics->velocity; }
float Speed(const GAME_ACTOR* a) { return Util_Hypot(Vel(a)[0], Vel(a)[2]); }
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
float Dir(const GAME_ACTOR* a) { return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)); }
void Basket(const GAME_ACTOR* a, float out[4]) { Actor_GetBasketPoint(out, Actor_GetAttackDirection(a ? a->team : nullptr)); }
int32_t Heading(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
int32_t VelHeading(const GAME_ACTOR* a) { return static_cast<int32_t>(Util_Atan2Angle16(Vel(a)[0], Vel(a)[2])); }
int32_t Diff16(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
int32_t AbsDiff(int32_t a, int32_t b) { return std::abs(Diff16(a, b)); }
bool Teammates(const GAME_ACTOR* a, const GAME_ACTOR* b) { return a && b && a->team && a->team == b->team; }
bool Human(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
float Scale(const GAME_ACTOR* a) { return a->scale > 0.0f ? a->scale : 1.0f; }

// Util_RotateVecByAngle16 of the planar (x, z). An evaluation turns by its
// frame heading and back many times: the last two angles keep their sine
// and cosine.
struct SIN_COS {
  int32_t angle;
  float s, c;
  bool set;
};
void Turn(float x, float z, int32_t angle, float* out_x, float* out_z) {
  static SIN_COS memo[2];
  static int32_t next = 0;
  const SIN_COS* k = memo[0].set && memo[0].angle == angle   ? &memo[0]
                     : memo[1].set && memo[1].angle == angle ? &memo[1]
                                                             : nullptr;
  if (!k) {
    SIN_COS& m = memo[next];
    next ^= 1;
    m.angle = angle;
    m.s = m.c = 0.0f;
    Util_AngleSinCos(angle, &m.s, &m.c);
    m.set = true;
    k = &m;
  }
  *out_x = x * k->c + z * k->s;
  *out_z = z * k->c - x * k->s;
}
// Court point into the pass frame (x lateral, z along), and back.
void ToFrame(const TEAMAI_OPTION_EVALUATION* e, const float p[4], float* lateral, float* along) {
  Turn(p[0] - e->origin[0], p[2] - e->origin[2], -e->frame_heading, lateral, along);
}
void FromFrame(const TEAMAI_OPTION_EVALUATION* e, float lateral, float along, float out[4]) {
  float x, z;
  Turn(lateral, along, e->frame_heading, &x, &z);
  out[0] = e->origin[0] + x;
  out[1] = 0.0f;
  out[2] = e->origin[2] + z;
  out[3] = 1.0f;
}
float FrameDistanceToTarget(const TEAMAI_OPTION_EVALUATION* e, float lateral, float along) {
  return Util_Hypot(lateral, along - e->distance);
}
// The lane value's and openness's filters.
bool LaneCounts(const TEAMAI_OPTION_EVALUATION* e, const TEAMAI_OPTION_ENTRY& n) {
  const float reach = e->distance + (Teammates(n.actor, e->reference) ? 0.0f : 121.92f);
  if (n.along < 0.0f || n.along > reach || n.kind == 2) return false;
  return !(n.kind == 1 && e->lead_side);
}
float LaneTerm(const TEAMAI_OPTION_ENTRY& n) {
  return std::clamp((std::fabs(n.lateral) - 30.48f) / 121.92f - 1.0f, -1.0f, 0.0f);
}
float Beyond(const TEAMAI_OPTION_EVALUATION* e, float along) {
  return along > e->distance ? std::clamp(1.0f - (along - e->distance) / 121.92f, 0.0f, 1.0f) : 1.0f;
}
float Limit(const MOVE_DECISION* s, int32_t kind) {
  if (kind < 0 || kind > 4) return 0.0f;
  return s->situation_kind <= 1 ? kCloseLimitLow[kind] : kCloseLimitHigh[kind];
}
}  // namespace pass_options_local

namespace POL2 = pass_options_local;

int32_t TeamAI_GetAngleBetween(const float a[4], const float b[4]) {
  if (!a || !b) return 0;
  const float la = Util_Hypot(a[0], a[2]), lb = Util_Hypot(b[0], b[2]);
  if (la <= 0.0f || lb <= 0.0f) return 0;
  const float dot = std::clamp((a[0] * b[0] + a[2] * b[2]) / (la * lb), -1.0f, 1.0f);
  return static_cast<int32_t>(std::acos(dot) / 6.2831853f * 65536.0f);
}

float TeamAI_GetChaseSpeed(const GAME_ACTOR* a) {
  if (!POL2::Valid(a)) return 0.0f;
  const float r = static_cast<float>(Player_GetRating(Player_GetActorGameState(a), 26));
  const float k = std::clamp((r - 50.0f) * 0.25f * 0.025f + 0.75f, 0.75f, 1.0f);
  const float base = POL2::AbsDiff(POL2::VelHeading(a), Anim_GetRootMotionFacing(a)) >= 10923 ? 304.8f : 548.64f;
  return std::max(base * k, POL2::Speed(a));
}

float TeamAI_GetPassReleaseDelay(const GAME_ACTOR* a, const float p[4]) {
  if (!POL2::Valid(a) || !p) return 0.0f;
  const float turn = static_cast<float>(POL2::AbsDiff(POL2::Heading(POL2::Pos(a), p), Anim_GetActorFacing(a)));
  return POL2::Eval2D(POL2::kReleaseDelay, POL2::Planar(POL2::Pos(a), p), turn);
}

namespace pass_options_local {
// How an actor gets going: his speed and the heading he turns from (his
// way when running, else his facing). Every interception try of every pass
// reads it for the same state.
struct GOING {
  float speed;
  int32_t heading;
};
GOING Going(const GAME_ACTOR* a) {
  const float s = Speed(a);
  return s >= 152.4f ? GOING{s, VelHeading(a)} : GOING{0.0f, a->physics->facing};
}
float GoingTime(const GOING& g, const float from[4], const float to[4], float* out_speed, float* out_angle) {
  const float deg = static_cast<float>(AbsDiff(Heading(from, to), g.heading)) * 360.0f / 65536.0f;
  if (out_speed) *out_speed = g.speed;
  if (out_angle) *out_angle = deg;
  return Eval2D(kGetGoing, g.speed, deg);
}
// The reach point once he has got going after g seconds.
int32_t ReachPoint(float g, const float h[4], float m, const float c[4], float time, float out[4]) {
  if (time <= g) {
    for (int32_t i = 0; i < 4; ++i) out[i] = h[i];
    return 0;
  }
  const float dx = c[0] - h[0], dz = c[2] - h[2], l = Util_Hypot(dx, dz);
  const float run = (time - g) * m;
  if (l < run) {
    for (int32_t i = 0; i < 4; ++i) out[i] = c[i];
  } else {
    out[0] = h[0] + dx / l * run;
    out[1] = h[1];
    out[2] = h[2] + dz / l * run;
    out[3] = h[3];
  }
  return 1;
}
}  // namespace pass_options_local

float TeamAI_GetTimeToGetGoing(const GAME_ACTOR* a, const float from[4], const float to[4], float* out_speed,
                               float* out_angle) {
  if (!POL2::Valid(a) || !from || !to) return 0.0f;
  return POL2::GoingTime(POL2::Going(a), from, to, out_speed, out_angle);
}

int32_t TeamAI_GetReachPoint(const GAME_ACTOR* a, const float h[4], float m, const float c[4], float time, float out[4]) {
  if (!a || !h || !c || !out) return 0;
  return POL2::ReachPoint(TeamAI_GetTimeToGetGoing(a, h, c, nullptr, nullptr), h, m, c, time, out);
}

void TeamAI_PredictReachPoint(const GAME_ACTOR* a, const float origin[4], const float target[4], float out[4],
                              float predicted[4]) {
  if (!POL2::Valid(a) || !origin || !target || !out) return;
  float e[2] = {0.0f, 0.0f};
  const float sp = POL2::Speed(a);
  if (sp >= 91.44f) {
    const float k = sp > 548.64f ? 548.64f / sp : 1.0f;
    e[0] = 0.15f * POL2::Vel(a)[0] * k;
    e[1] = 0.15f * POL2::Vel(a)[2] * k;
  }
  const float p[4] = {POL2::Pos(a)[0] + e[0], POL2::Pos(a)[1], POL2::Pos(a)[2] + e[1], 1.0f};
  if (predicted)
    for (int32_t i = 0; i < 4; ++i) predicted[i] = p[i];
  const KZVECTOR4 sa = {origin[0], 0.0f, origin[2], 0.0f}, sb = {target[0], 0.0f, target[2], 0.0f};
  KZVECTOR4 best_point = {p[0], p[1], p[2], 1.0f};
  auto dist = [&](const KZVECTOR4& q) {
    const KZVECTOR4 flat = {q.x, 0.0f, q.z, 0.0f};
    KZVECTOR4 n;
    TeamAI_NearestPointOnSegment(&n, &flat, &sa, &sb);
    return Util_Hypot(n.x - q.x, n.z - q.z);
  };
  float best = dist(best_point);
  for (const int32_t joint : {14, 20, 15}) {
    KZVECTOR4 off;
    Actor_GetJointOffset(a, joint, &off);
    const KZVECTOR4 c = {p[0] + e[0] + off.x, p[1] + off.y, p[2] + e[1] + off.z, 1.0f};
    const float d = dist(c);
    if (d < best) {
      best = d;
      best_point = c;
    }
  }
  out[0] = best_point.x;
  out[1] = best_point.y;
  out[2] = best_point.z;
  out[3] = 1.0f;
}

int32_t TeamAI_IsOpponentDenying(const GAME_ACTOR* a, const TEAMAI_OPTION_EVALUATION* e, const float target[4]) {
  if (!POL2::Valid(a) || !e || !POL2::Valid(e->player) || a->kind != ACTOR_KIND_PLAYER) return 0;
  if (Anim_GetStateCategory(a) != 0x4b || MultiAnim_GetDenyPartner(a) != e->player || !MultiAnim_IsDenyCapable(a)) return 0;
  if (Anim_GetDenyKind(a) != 1) {
    const float* p = POL2::Pos(e->player);
    const float to_origin[4] = {e->origin[0] - p[0], 0.0f, e->origin[2] - p[2], 0.0f};
    const float to_target[4] = {target[0] - p[0], 0.0f, target[2] - p[2], 0.0f};
    return TeamAI_GetAngleBetween(to_origin, to_target) < 0x6000 ? 1 : 0;
  }
  return Player_GetHeight(a) > Player_GetHeight(e->player) ? 1 : 0;
}

namespace pass_options_local {
// The entries, each one's reach point on the court kept when asked.
void BuildEntries(TEAMAI_OPTION_EVALUATION* e, float (*reaches)[4]) {
  if (!e) return;
  e->frame_heading = Heading(e->origin, e->target);
  e->release_delay = TeamAI_GetPassReleaseDelay(e->reference, e->target);
  e->count = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && e->count < TEAMAI_OPTION_ENTRIES; a = a->next_actor) {
    if (a == e->reference || a == e->player || (a->flags & ACTOR_FLAG_SKIP) || !a->team || !POL2::Valid(a) ||
        a->kind != ACTOR_KIND_PLAYER)
      continue;
    TEAMAI_OPTION_ENTRY& n = e->entries[e->count++];
    n = TEAMAI_OPTION_ENTRY{};
    n.actor = a;
    const bool opponent = !Teammates(a, e->reference);
    float reach[4], predicted[4];
    if (opponent) {
      TeamAI_PredictReachPoint(a, e->origin, e->target, reach, predicted);
    } else {
      const bool slow = Speed(a) < 91.44f;
      reach[0] = Pos(a)[0] + (slow ? 0.0f : 0.15f * Vel(a)[0]);
      reach[1] = 0.0f;
      reach[2] = Pos(a)[2] + (slow ? 0.0f : 0.15f * Vel(a)[2]);
      reach[3] = 1.0f;
    }
    if (reaches)
      for (int32_t i = 0; i < 4; ++i) reaches[e->count - 1][i] = reach[i];
    ToFrame(e, reach, &n.lateral, &n.along);
    n.distance = FrameDistanceToTarget(e, n.lateral, n.along);
    if (opponent) {
      ToFrame(e, predicted, &n.predicted_lateral, &n.predicted_along);
      n.predicted_distance = FrameDistanceToTarget(e, n.predicted_lateral, n.predicted_along);
      n.chase_speed = TeamAI_GetChaseSpeed(a);
      const GOING g = Going(a);
      n.going_speed = g.speed;
      n.going_heading = g.heading;
    } else {
      // A team-mate's predicted point is his reach point.
      n.predicted_lateral = n.lateral;
      n.predicted_along = n.along;
      n.predicted_distance = n.distance;
    }
    if (a == e->option_actor || (a == e->side_defender && Human(e->player))) {
      n.kind = 2;
      n.counted = 0;
    } else {
      n.counted = 1;
      n.kind = opponent && TeamAI_IsOpponentDenying(a, e, e->target) ? 2 : 0;
    }
  }
}
}  // namespace pass_options_local

void TeamAI_BuildOptionEntries(TEAMAI_OPTION_EVALUATION* e) { POL2::BuildEntries(e, nullptr); }

float TeamAI_GetOptionLaneValue(const TEAMAI_OPTION_EVALUATION* e) {
  if (!e) return 1.0f;
  float v = 1.0f;
  for (int32_t i = 0; i < e->count; ++i) {
    const TEAMAI_OPTION_ENTRY& n = e->entries[i];
    if (!POL2::LaneCounts(e, n)) continue;
    const float a = TeamAI_EvalCurve3(&POL2::kCloseness, n.distance);
    v += std::min(a, POL2::Beyond(e, n.along) * POL2::LaneTerm(n));
  }
  return v;
}

float TeamAI_GetOptionOpenness(const TEAMAI_OPTION_EVALUATION* e, int32_t cut) {
  if (!e) return 1.0f;
  if (std::fabs(e->origin[0]) < 243.84f) cut = 0;
  float o = 1.0f;
  for (int32_t i = 0; i < e->count; ++i) {
    const TEAMAI_OPTION_ENTRY& n = e->entries[i];
    if (!POL2::LaneCounts(e, n)) continue;
    if (e->kind == 3 && n.along < 182.88f) {
      float pred[4];
      POL2::FromFrame(e, n.predicted_lateral, n.predicted_along, pred);
      if (POL2::Planar(pred, e->target) > 243.84f) continue;
    }
    if (e->kind == 2 && n.along < 182.88f && e->distance > 365.76f && e->reference && e->player &&
        Player_GetHeight(e->reference) > Player_GetHeight(e->player) - 10.16f)
      continue;
    const float t = e->ball_speed > 0.0f ? std::min(n.along / e->ball_speed, e->flight_time) : e->flight_time;
    float ball[4];
    Ball_GetFlightPoint(&e->flight, t, ball);
    const float y = ball[1] / POL2::Scale(n.actor);
    const float limit = POL2::Teammates(n.actor, e->reference) ? 198.12f : (cut ? 304.8f : 320.04f);
    if (y >= limit) continue;
    const float a = TeamAI_EvalCurve3(&POL2::kCloseness, n.distance);
    const float l = std::clamp((n.along - 91.44f) / 91.44f, 0.0f, 1.0f) * POL2::Beyond(e, n.along);
    const float c = std::min(a, l * POL2::LaneTerm(n));
    o += c * Util_EvalPointTable(POL2::kHeightShare, 4, y);
  }
  return o;
}

namespace pass_options_local {
// The cover; with a base of the same decision, an opponent among its
// entries takes his reach point, release delay and chase speed from it.
float Cover(const MOVE_DECISION* s, const GAME_ACTOR* v, const TEAMAI_OPTION_BASE* base) {
  if (!s || !POL2::Valid(v) || !v->team || !v->team->opponent) return 1.0f;
  TEAMAI_OPTION_EVALUATION e{};
  for (int32_t i = 0; i < 4; ++i) {
    e.origin[i] = s->predicted_point[i];
    e.target[i] = s->target_point[i];
  }
  e.distance = POL2::Planar(e.origin, e.target);
  e.frame_heading = POL2::Heading(e.origin, e.target);
  e.reference = const_cast<GAME_ACTOR*>(v);
  float vb = TeamAI_GetKindPassSpeed(0, e.distance, 0u);
  if (vb <= 0.0f) return 1.0f;
  const float w = base ? base->evaluation.release_delay : TeamAI_GetPassReleaseDelay(v, e.target);
  const float arrival = e.distance / vb + w;
  float c = 1.0f;
  for (GAME_ACTOR* a = v->team->opponent->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (!POL2::Valid(a) || (a->flags & ACTOR_FLAG_SKIP) || TeamAI_IsOpponentDenying(a, &e, e.target)) continue;
    const TEAMAI_OPTION_ENTRY* n = nullptr;
    for (int32_t i = 0; base && i < base->evaluation.count && !n; ++i)
      if (base->evaluation.entries[i].actor == a) n = &base->evaluation.entries[i];
    float q[4], ql, qa;
    if (n) {
      for (int32_t i = 0; i < 4; ++i) q[i] = base->reach[n - base->evaluation.entries][i];
      qa = n->along;
    } else {
      TeamAI_PredictReachPoint(a, e.origin, e.target, q, nullptr);
      POL2::ToFrame(&e, q, &ql, &qa);
    }
    const float tb = std::min(qa / vb + w, arrival);
    const float ta = TeamAI_GetTimeToGetGoing(a, q, e.target, nullptr, nullptr);
    const float spare = tb - ta;
    float point[4] = {q[0], q[1], q[2], 1.0f};
    if (spare > 0.0f) {
      const float l = POL2::Planar(q, e.target);
      const float run = std::min(l, (n ? n->chase_speed : TeamAI_GetChaseSpeed(a)) * spare);
      if (l > 0.0f) {
        point[0] = q[0] + (e.target[0] - q[0]) / l * run;
        point[2] = q[2] + (e.target[2] - q[2]) / l * run;
      }
    }
    float pl, pa;
    POL2::ToFrame(&e, point, &pl, &pa);
    const float u = POL2::FrameDistanceToTarget(&e, pl, pa);
    c += std::clamp((u - 60.96f) / 121.92f - 1.0f, -1.0f, 0.0f);
  }
  return c;
}
}  // namespace pass_options_local

float TeamAI_GetOptionTargetCover(const MOVE_DECISION* s, const GAME_ACTOR* v) { return POL2::Cover(s, v, nullptr); }

GAME_ACTOR* TeamAI_FindSideDefender(GAME_ACTOR* v, MOVE_DECISION* s, GAME_ACTOR* p) {
  if (!POL2::Valid(v) || !POL2::Valid(p) || !s || !v->team || !v->team->opponent) return nullptr;
  if (POL2::Dir(v) * POL2::Pos(v)[2] < 0.0f || s->target_set) return nullptr;
  float b[4];
  POL2::Basket(v, b);
  const float tb = POL2::Planar(s->target_point, b);
  const int32_t phase = v->team->control ? v->team->control->phase : 0;
  const float near = phase >= 3 && phase <= 5 ? 548.64f : 487.68f;
  const float d = POL2::Planar(s->predicted_point, s->target_point);
  if (tb > 1066.8f || tb < near || std::fabs(s->target_point[0]) > 640.08f || d > 1524.0f) return nullptr;
  GAME_ACTOR* bd = Player_FindNearestOnTeam(v->team->opponent, nullptr, s->target_point);
  if (!POL2::Valid(bd) || POL2::Planar(POL2::Pos(bd), POL2::Pos(p)) > TeamAI_EvalCurve2(&POL2::kSideReach, d)) return nullptr;
  const int32_t angle = POL2::Diff16(POL2::Heading(POL2::Pos(p), POL2::Pos(bd)), POL2::Heading(POL2::Pos(p), POL2::Pos(v)));
  if (std::abs(angle) < 5461 || std::abs(angle) > 27306) return nullptr;
  s->flags2 |= angle > 0 ? SITUATION_FLAG2_SIDE_LEFT : SITUATION_FLAG2_SIDE_RIGHT;
  return bd;
}

int32_t TeamAI_IsReceiverCutting(const TEAMAI_OPTION_EVALUATION* e) {
  if (!e || !POL2::Valid(e->player) || !POL2::Valid(e->reference)) return 0;
  const GAME_ACTOR* p = e->player;
  if (POL2::Dir(p) * e->target[2] < 182.88f) return 0;
  float b[4];
  POL2::Basket(p, b);
  if (std::fabs(e->target[0]) < 396.24f && std::fabs(e->target[2]) < 1066.8f && POL2::Planar(e->target, b) > 365.76f) return 0;
  if (POL2::Speed(p) < 182.88f) return 0;
  const int32_t vp = POL2::Heading(POL2::Pos(e->reference), POL2::Pos(p));
  const int32_t a = POL2::AbsDiff(POL2::VelHeading(p), vp), c = POL2::AbsDiff(POL2::Heading(POL2::Pos(p), e->target), vp);
  return a >= 6372 && a <= 26396 && c >= 6372 && c <= 26396 ? 1 : 0;
}

int32_t TeamAI_IsCloseFinishOption(const MOVE_DECISION* s, const TEAMAI_OPTION_EVALUATION* e) {
  if (!s || !e || !POL2::Valid(e->reference)) return 0;
  if (1432.56f - std::fabs(e->origin[2]) > 365.76f) return 0;
  if (e->distance > POL2::Limit(s, e->kind)) return 0;
  if (Anim_GetStateCategory(e->reference) == 0x24) return 0;
  float b[4];
  POL2::Basket(e->reference, b);
  const float vb = POL2::Planar(POL2::Pos(e->reference), b);
  if (vb > 365.76f || vb < 121.92f) return 0;
  const KZVECTOR4 q = {0.0f, 0.0f, POL2::Dir(e->reference) * 1313.053f, 0.0f};
  const KZVECTOR4 a = {e->origin[0], 0.0f, e->origin[2], 0.0f}, c = {e->target[0], 0.0f, e->target[2], 0.0f};
  KZVECTOR4 n;
  return TeamAI_NearestPointOnSegment(&n, &q, &a, &c) && Util_Hypot(n.x - q.x, n.z - q.z) <= 91.44f ? 1 : 0;
}

int32_t TeamAI_IsWideOfBasket(const TEAMAI_OPTION_EVALUATION* e, int32_t flag) {
  if (!flag || !e || !POL2::Valid(e->player) || POL2::Speed(e->player) < 182.88f) return 1;
  float b[4];
  POL2::Basket(e->player, b);
  const float* p = POL2::Pos(e->player);
  return POL2::AbsDiff(POL2::Heading(p, e->target), POL2::Heading(p, b)) >= 5462 ? 1 : 0;
}

void TeamAI_ChooseLeadSide(TEAMAI_OPTION_EVALUATION* e, int32_t k, int32_t t) {
  if (!e) return;
  e->lead_side = 0;
  if (!POL2::Valid(e->reference) || !POL2::Valid(e->player) || (e->option_flags & 0x40u)) return;
  MOVE_DECISION limits{};
  limits.situation_kind = k;
  if (e->distance > POL2::Limit(&limits, e->kind)) return;
  const float* vp = POL2::Pos(e->reference);
  const int32_t to_target = POL2::Heading(vp, e->target);
  if (POL2::AbsDiff(Anim_GetRootMotionFacing(e->reference), to_target) > (k >= 2 ? 6372 : 12743)) return;
  float b[4];
  POL2::Basket(e->reference, b);
  const int32_t ref = TeamAI_IsWideOfBasket(e, t) ? POL2::Heading(vp, b) : POL2::Heading(vp, POL2::Pos(e->player));
  const int32_t side = POL2::Diff16(to_target, ref) <= 0 ? 2 : 1;
  const float walk = POL2::Dir(e->player) * POL2::Pos(e->player)[2] < 0.0f ? 121.92f : 182.88f;
  bool marked = false;
  for (int32_t i = 0; i < e->count; ++i) {
    TEAMAI_OPTION_ENTRY& n = e->entries[i];
    if (n.predicted_along < 0.0f || n.predicted_along > walk) continue;
    float pt[4];
    POL2::FromFrame(e, n.predicted_lateral, n.predicted_along, pt);
    if (POL2::Planar(pt, e->origin) <= 182.88f) {
      const uint32_t u = static_cast<uint16_t>(POL2::Heading(vp, pt) - to_target);
      if ((side == 2 && u >= 38230u) || (side == 1 && u >= 1u && u <= 27306u)) return;
    }
    if (std::fabs(n.predicted_lateral) <= 91.44f) {
      n.kind = 1;
      marked = true;
    }
  }
  if (marked) e->lead_side = side;
}

int32_t TeamAI_PickHighPassKind(const TEAMAI_OPTION_ENTRY* n, int32_t flag, int32_t k) {
  if (k == 3) return 3;
  if (!flag || !n) return 2;
  return n->distance >= 121.92f && n->distance <= 335.28f ? 3 : 2;
}

void TeamAI_ChoosePassKind(TEAMAI_OPTION_EVALUATION* e, int32_t cut, int32_t special, int32_t cutting, int32_t fast,
                           int32_t no_finish) {
  if (!e || !POL2::Valid(e->reference) || !POL2::Valid(e->player)) return;
  GAME_ACTOR* v = e->reference;
  GAME_ACTOR* p = e->player;
  const float d = e->distance;
  int32_t k = e->kind;
  // 1.
  int32_t m = 0, b = 1;
  const int32_t vp = POL2::Heading(POL2::Pos(v), POL2::Pos(p));
  if (e->kind1_path && d > 182.88f && d < 1066.8f) {
    m = 1;
    b = d >= 914.4f ? 1 : 0;
    if (d > 457.2f && POL2::AbsDiff(Anim_GetActorFacing(v), vp) > 20025) {
      m = 0;
      b = 1;
    }
  }
  // 2.
  int32_t high = 0;
  if (cut) {
    const GAME_ACTOR* partner = MultiAnim_GetDenyPartner(p);
    float pb[4];
    POL2::Basket(p, pb);
    const bool farther = POL2::Valid(partner) &&
                         POL2::Planar(POL2::Pos(partner), pb) > POL2::Planar(POL2::Pos(p), pb) + 30.48f;
    if (MultiAnim_GetDenyClass(p) == 3 || farther) {
      m = 0;
      b = 1;
      cutting = 0;
      high = 1;
    }
  }
  // 3.
  const int32_t phase = v->team && v->team->control ? v->team->control->phase : 0;
  if (phase == 2 && POL2::Dir(v) * POL2::Pos(v)[2] < 0.0f) b = 1;
  if (b) cutting = 0;
  if (!b && k == 0 && phase == 2) {
    const TEAMAI_MOVE_SEAMS& seams = TeamAI_GetMoveSeams();
    float pb[4];
    POL2::Basket(p, pb);
    const float target_d = POL2::Planar(e->target, pb);
    const float range = seams.Anim_GetFinishRange ? seams.Anim_GetFinishRange(p) : 0.0f;
    if (seams.Actor_PassesRoleTest && seams.Actor_PassesRoleTest(p) && range > target_d && POL2::Planar(POL2::Pos(p), pb) > target_d) k = 1;
  }
  if (high && k == 0) k = 3;
  // 4.
  const float dir = POL2::Dir(v);
  const int32_t n_flag = dir * e->origin[2] < 0.0f && dir * POL2::Pos(p)[2] < dir * POL2::Pos(v)[2] && d > 457.2f &&
                                 d < 1524.0f && POL2::Speed(p) > 91.44f && POL2::Vel(p)[2] * dir > 0.0f
                             ? 1
                             : 0;
  const float near_band = std::max(0.6f * d, 152.4f), far_band = std::max(0.85f * d, 152.4f);
  int32_t marked = 0;
  const int32_t moving_side = POL2::Diff16(POL2::VelHeading(p), vp) > 0 ? 1 : -1;
  for (int32_t i = 0; i < e->count && k < 3; ++i) {
    const TEAMAI_OPTION_ENTRY& n = e->entries[i];
    if (!n.counted || n.along < 0.0f || n.along > d + 121.92f) continue;
    const float off = std::fabs(n.lateral);
    if (off > 182.88f || (cut && n.kind == 2)) continue;
    const bool opponent = !POL2::Teammates(n.actor, v);
    if (n.along > near_band) {
      const int32_t from_v = POL2::Diff16(POL2::Heading(POL2::Pos(v), POL2::Pos(n.actor)), vp);
      if (k < 2 && cutting && opponent && std::abs(from_v) <= 5461 && (from_v > 0 ? 1 : -1) != moving_side) {
        k = 1;
      } else if (no_finish && off <= 91.44f) {
        k = TeamAI_PickHighPassKind(&n, n_flag, k);
        if (opponent && n.along < far_band) marked = 1;
      }
    } else if (n.along > 152.4f) {
      if (off >= 91.44f) {
        if (off < 152.4f && k < 2 && !b) k = 1;
      } else if (no_finish) {
        k = TeamAI_PickHighPassKind(&n, n_flag, k);
        if (opponent) marked = 1;
      }
    } else if (e->lead_side) {
      if (!b && k < 2) k = 1;
    } else if (no_finish && off <= 106.68f) {
      k = TeamAI_PickHighPassKind(&n, n_flag, k);
    }
  }
  // 5.
  const uint32_t f = e->option_flags;
  int32_t code4 = 0;
  if ((f & 0x4u) && m) {
    k = 1;
  } else if (f & 0x8u) {
    k = 3;
    code4 = 1;
  } else if (f & 0x1u) {
    k = 0;
  } else if (f & 0x2u) {
    k = 2;
  } else if (!cut) {
    if (special && (k == 1 || k == 3)) k = 2;
  } else if (!special) {
    if (d < 121.92f) {
      k = 0;
    } else if (d < 213.36f) {
      k = e->kind1_path ? 1 : 0;
    } else if (k == 2) {
      k = 3;
      code4 = 1;
    } else if (k == 0 && m) {
      k = 1;
    }
  } else if (k == 1 || k == 3) {
    k = 2;
  }
  // 6, 7.
  e->long_lead = marked && !fast && d > 457.2f ? 1 : 0;
  e->kind = k;
  e->flight4 = code4;
  switch (k) {
    case 0: e->flight_code = 0; break;
    case 1: e->flight_code = 2; break;
    case 2: e->flight_code = 3; e->lead_side = 0; break;
    case 3: e->flight_code = code4 ? 4 : 3; e->lead_side = 0; break;
    default: e->flight_code = 4; e->lead_side = 0; break;
  }
}

int32_t TeamAI_TestKind1Path(const TEAMAI_OPTION_EVALUATION* e) {
  if (!e || !POL2::Valid(e->reference) || !POL2::Valid(e->player)) return 0;
  const float speed = TeamAI_GetKindPassSpeed(1, e->distance, 0u);
  const float t = speed > 0.0f ? e->distance / speed : 0.0f;
  const float r[4] = {e->origin[0], 121.92f * POL2::Scale(e->reference), e->origin[2], 1.0f};
  const float c[4] = {e->target[0], 121.92f * POL2::Scale(e->player), e->target[2], 1.0f};
  return Ball_TestReleasePath(r, c, t) || Ball_TestCatchPath(r, c, t) ? 1 : 0;
}

void TeamAI_SetUpOptionFlight(const MOVE_DECISION* s, TEAMAI_OPTION_EVALUATION* e) {
  if (!s || !e) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  std::memset(&e->flight, 0, sizeof e->flight);
  if (ball) {
    for (int32_t i = 0; i < 4; ++i) {
      e->flight.start[i] = ball->position[i];
      e->flight.velocity[i] = ball->velocity[i];
    }
  }
  const int32_t k = e->kind;
  float speed = TeamAI_GetKindPassSpeed(k, e->distance, (k == 0 || k == 2) ? s->flags : 0u);
  if (e->option_flags & 0x4000u)
    speed = std::min(speed, 1371.6f);
  else if (e->option_flags & 0x8000u)
    speed = std::min(speed, 1066.8f);
  speed *= 1.1f;
  const float t = speed > 0.0f ? POL2::Planar(e->target, e->origin) / speed : 0.0f;
  const float h1 = k == 2 || k == 3 ? 213.36f : 121.92f;
  const float h2 = k == 2 || k == 3 ? 213.36f : k == 4 ? 289.56f : 121.92f;
  const float vs = e->reference ? POL2::Scale(e->reference) : 1.0f, ps = e->player ? POL2::Scale(e->player) : 1.0f;
  const float r[4] = {e->origin[0], vs * h1, e->origin[2], 1.0f};
  const float c[4] = {e->target[0], ps * h2, e->target[2], 1.0f};
  e->flight_time = k == 1 ? Ball_LaunchKind1(&e->flight, r, c, t, (s->flags & SITUATION_FLAG_FAST_BREAK_LANE) ? 1 : 0)
                          : Ball_LaunchStraight(&e->flight, r, c, t, 360.0f, 1);
  e->ball_speed = speed;
}

void TeamAI_FindOptionInterceptions(TEAMAI_OPTION_EVALUATION* e) {
  if (!e || !POL2::Valid(e->reference)) return;
  const float ts = e->release_delay;
  const float te = ts + e->flight_time;
  const KZVECTOR4 start = {e->flight.start[0], 0.0f, e->flight.start[2], 0.0f};
  const KZVECTOR4 vel = {e->flight.velocity[0], 0.0f, e->flight.velocity[2], 0.0f};
  for (int32_t i = 0; i < e->count; ++i) {
    TEAMAI_OPTION_ENTRY& n = e->entries[i];
    GAME_ACTOR* a = n.actor;
    if (POL2::Teammates(a, e->reference) || a == e->option_actor || a == e->side_defender) continue;
    float h[4];
    POL2::FromFrame(e, n.lateral, n.along, h);
    const float m = n.chase_speed;
    const POL2::GOING going = {n.going_speed, n.going_heading};
    // 1. Catch try.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool catch_counts = false;
    float catch_time = 0.0f;
    const KZVECTOR4 hq = {h[0], 0.0f, h[2], 0.0f};
    int32_t angle = 0;
    float t1 = 0.0f;
    if (Util_SolveInterceptWithDelay(&start, &vel, &hq, m, ts, &angle, &t1)) {
      t1 = std::clamp(t1, ts, te);
      Ball_GetFlightPoint(&e->flight, t1 - ts, c);
      const float rr = std::max(POL2::GoingTime(going, h, c, nullptr, nullptr) - ts, 0.0f);
      float b0[4];
      Ball_GetFlightPoint(&e->flight, rr, b0);
      const float bx = b0[0] - h[0], bz = b0[2] - h[2];
      const float vv = vel.x * vel.x + vel.z * vel.z;
      const float bt = TeamAI_SolveMeetingTime(vv - m * m, 2.0f * (bx * vel.x + bz * vel.z), bx * bx + bz * bz);
      // A meeting after the receiver's catch intercepts nothing.
      if (bt >= 0.0f && bt + rr <= e->flight_time) {
        Ball_GetFlightPoint(&e->flight, bt + rr, c);
        catch_time = ts + bt + rr;
        catch_counts = c[1] < 320.04f * POL2::Scale(a);
      }
    }
    // 2. Pass-by try.
    const float along = std::max(n.along, 0.0f);  // the ball is not thrown backwards
    const float t2 = ts + (e->ball_speed > 0.0f ? std::min(along / e->ball_speed, e->flight_time) : e->flight_time);
    float c2[4];
    Ball_GetFlightPoint(&e->flight, t2 - ts, c2);
    // 3, 4.
    float out1[4], out2[4];
    const int32_t k1 =
        catch_counts ? POL2::ReachPoint(POL2::GoingTime(going, h, c, nullptr, nullptr), h, m, c, catch_time, out1) : 0;
    const int32_t k2 = POL2::ReachPoint(POL2::GoingTime(going, h, c2, nullptr, nullptr), h, m, c2, t2, out2);
    if (!k1 && !k2) continue;
    const float dc = k1 ? std::sqrt((c[0] - out1[0]) * (c[0] - out1[0]) + (c[1] - out1[1]) * (c[1] - out1[1]) +
                                    (c[2] - out1[2]) * (c[2] - out1[2]))
                        : INFINITY;
    const float dd = k2 ? std::sqrt((c2[0] - out2[0]) * (c2[0] - out2[0]) + (c2[1] - out2[1]) * (c2[1] - out2[1]) +
                                    (c2[2] - out2[2]) * (c2[2] - out2[2]))
                        : INFINITY;
    n.distance = std::min(dc, dd);
    POL2::ToFrame(e, dc <= dd ? out1 : out2, &n.lateral, &n.along);
  }
}

void TeamAI_PrepareOptionBase(TEAMAI_OPTION_BASE* b, const MOVE_DECISION* s, GAME_ACTOR* v, GAME_ACTOR* p,
                              GAME_ACTOR* side, uint32_t f) {
  if (!b) return;
  b->ready = 0;
  if (!s || !POL2::Valid(v) || !POL2::Valid(p)) return;
  // 1.
  TEAMAI_OPTION_EVALUATION& e = b->evaluation;
  e = TEAMAI_OPTION_EVALUATION{};
  for (int32_t i = 0; i < 4; ++i) {
    e.origin[i] = s->predicted_point[i];
    e.target[i] = s->target_point[i];
  }
  e.distance = POL2::Planar(e.origin, e.target);
  e.reference = v;
  e.player = p;
  // 2, 3, 4.
  e.kind = (s->flags & SITUATION_FLAG_FAST_BREAK_LANE) ? 2 : (s->flags & SITUATION_FLAG_STATE_4C) ? 1 : 0;
  e.kind1_path = TeamAI_TestKind1Path(&e);
  b->cut = (s->flags & SITUATION_FLAG_CUT_OPEN) || (s->flags2 & SITUATION_FLAG2_DENIED) ? 1 : 0;
  b->special = (s->flags & SITUATION_FLAG_SPECIAL_PLAY) ? 1 : 0;
  b->cutting = TeamAI_IsReceiverCutting(&e);
  b->fast = (s->flags & SITUATION_FLAG_FAST_BREAK_LANE) ? 1 : 0;
  b->no_finish = TeamAI_IsCloseFinishOption(s, &e) ? 0 : 1;
  // 5.
  POL2::BuildEntries(&e, b->reach);
  b->target_cover = POL2::Cover(s, v, b);
  // 6, the first pass's interceptions with no option actor.
  b->first_pass = e;
  b->first_pass.option_flags = f;
  b->first_pass.side_defender = side;
  TeamAI_SetUpOptionFlight(s, &b->first_pass);
  TeamAI_FindOptionInterceptions(&b->first_pass);
  b->ready = 1;
}

void TeamAI_EvaluateBaseOption(MOVE_DECISION* s, const TEAMAI_OPTION_BASE* b, GAME_ACTOR* o, GAME_ACTOR* side,
                               uint32_t f) {
  if (!s || !b || !b->ready || s->option_count >= MOVE_OPTIONS) return;
  TEAMAI_OPTION_EVALUATION e = b->evaluation;
  e.option_flags = f;
  e.option_actor = o;
  e.side_defender = side;
  // The entries were built with no actor left out.
  for (int32_t i = 0; i < e.count; ++i) {
    TEAMAI_OPTION_ENTRY& n = e.entries[i];
    if (n.actor == o || (n.actor == side && POL2::Human(e.player))) {
      n.kind = 2;
      n.counted = 0;
    }
  }
  // 6. The first pass flies as the base's did when the flight flags and the
  // side defender agree: its interceptions are the base's but for the
  // option actor's entry, which they leave as it was.
  const bool shared = side == b->first_pass.side_defender && !((f ^ b->first_pass.option_flags) & POL2::kFlightFlags);
  for (int32_t pass = 0; pass < POL2::kPasses; ++pass) {
    const int32_t before = e.kind;
    TeamAI_SetUpOptionFlight(s, &e);
    if (pass == 0 && shared) {
      for (int32_t i = 0; i < e.count; ++i) {
        TEAMAI_OPTION_ENTRY& n = e.entries[i];
        if (n.actor == o) continue;
        const TEAMAI_OPTION_ENTRY& m = b->first_pass.entries[i];
        n.distance = m.distance;
        n.lateral = m.lateral;
        n.along = m.along;
      }
    } else {
      TeamAI_FindOptionInterceptions(&e);
    }
    TeamAI_ChooseLeadSide(&e, s->situation_kind, s->target_set);
    TeamAI_ChoosePassKind(&e, b->cut, b->special, b->cutting, b->fast, b->no_finish);
    if (e.kind == before) break;
  }
  // 7, 8.
  e.openness = TeamAI_GetOptionOpenness(&e, b->cut);
  MOVE_OPTION& opt = s->options[s->option_count];
  opt.actor = o;
  opt.pass_kind = e.kind;
  opt.lead_side = e.lead_side;
  opt.flight_code = e.flight_code;
  opt.openness = e.openness;
  opt.long_lead = e.long_lead;
  opt.lane_value = TeamAI_GetOptionLaneValue(&e);
  opt.target_cover = b->target_cover;
  ++s->option_count;
}

void TeamAI_EvaluatePassOption(MOVE_DECISION* s, GAME_ACTOR* v, GAME_ACTOR* p, GAME_ACTOR* o, GAME_ACTOR* side,
                               uint32_t f) {
  if (!s || s->option_count >= MOVE_OPTIONS) return;
  TEAMAI_OPTION_BASE b;
  TeamAI_PrepareOptionBase(&b, s, v, p, side, f);
  TeamAI_EvaluateBaseOption(s, &b, o, side, f);
}

int32_t TeamAI_CollectNearbyOpponents(const GAME_ACTOR* a, const GAME_ACTOR* excluded, GAME_ACTOR** out, int32_t max) {
  if (!POL2::Valid(a) || !a->team || !a->team->opponent || !out) return 0;
  int32_t n = 0;
  for (GAME_ACTOR* o = a->team->opponent->first_player; o && n < max; o = Actor_GetNextTeammate(o))
    if (o != excluded && POL2::Valid(o) && !(o->flags & ACTOR_FLAG_SKIP) && POL2::Planar(POL2::Pos(o), POL2::Pos(a)) <= 304.8f)
      out[n++] = o;
  return n;
}
