#include "gameplay/actors/collision/actor_steering.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/collision_sweep.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/clip/collision_ops.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/behavior/stack/behavior_steering.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace actor_steering_local {

// Look-ahead distance by obstacle kind.
constexpr float kLookAhead[11] = {0.0f,    182.88f, 182.88f, 182.88f, 182.88f, 182.88f,
                                  182.88f, 182.88f, 243.84f, 182.88f, 182.88f};
constexpr int32_t kFirstShapeKind = 1;
constexpr int32_t kLastShapeKind = 6;

constexpr float kCourtX = 762.0f;
constexpr float kCourtZ = 1432.56f;
constexpr float kNearCourtX = 792.48f;
constexpr float kNearCourtZ = 1463.04f;
constexpr float kClearance = 15.24f;     // kept beyond the radius around a corner or circle
constexpr float kReferenceShare = 0.35f;  // from the ball-side joint toward the position
constexpr int32_t kReferenceJoint = 15;
constexpr uint32_t kClipMotionIgnored = 1u << 4;
constexpr float kSlowActor = 60.0f;
constexpr float kBoxCornerNormal = 1.4142135f;

// Turn away from an actor by the distance to contact, in degrees.
constexpr TUNING_CURVE3 kActorTurn = {67.056f, 106.68f, 182.88f, 45.0f, 23.0f, 1.0f};

KZVECTOR4 Sub(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
float PlanarDot(const KZVECTOR4& a, const KZVECTOR4& b) { return a.x * b.x + a.z * b.z; }

int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xFFFF; }
int32_t HeadingTo(const KZVECTOR4& from, const KZVECTOR4& to) { return Heading(to.x - from.x, to.z - from.z); }

// |a - b| the short way round: 0..32768.
int32_t AngleGap(int32_t a, int32_t b) {
  int32_t d = (a - b) & 0xFFFF;
  if (d > 32768) d -= 65536;
  return d < 0 ? -d : d;
}
// a - b the short way round: -32767..32768.
int32_t SignedGap(int32_t a, int32_t b) {
  const int32_t d = (a - b) & 0xFFFF;
  return d > 32768 ? d - 65536 : d;
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

KZVECTOR4 PositionOf(const GAME_ACTOR* a) {
  const float* p = a->physics->position;
  return {p[0], p[1], p[2], 1.0f};
}

float BodyRadius(const GAME_ACTOR* a) { return a->body ? a->body->radius : Actor_GetCollisionRadius(a); }

int OutsideCourt(float x, float z) { return std::fabs(x) > kCourtX || std::fabs(z) > kCourtZ; }

// The point the look-ahead aims at (between the ball-side joint and the
// position) and the velocity it moves with, zero while a clip carries the
// actor without moving it.
inline void ReferenceMotion(const GAME_ACTOR* other, KZVECTOR4* point, KZVECTOR4* velocity) {
  const KZVECTOR4 p = PositionOf(other);
  *point = p;
  if (other->pose) {
    const float* j = other->pose[kReferenceJoint].m[3];
    *point = {j[0] + kReferenceShare * (p.x - j[0]), j[1] + kReferenceShare * (p.y - j[1]),
              j[2] + kReferenceShare * (p.z - j[2]), 1.0f};
  }
  const float* v = other->physics->velocity;
  *velocity = {v[0], 0.0f, v[2], 0.0f};
  if (other->anim_player && (other->anim_player->clip_word & kClipMotionIgnored)) *velocity = {};
}

KZVECTOR4 TransformPoint(const KZMATRIX* m, const KZVECTOR4& p) {
  KZVECTOR4 o;
  float* out = &o.x;
  for (int c = 0; c < 4; ++c) out[c] = p.x * m->m[0][c] + p.y * m->m[1][c] + p.z * m->m[2][c] + m->m[3][c];
  return o;
}

// Per axis, how far the point lies beyond the court line; its squared length.
float CourtOvershoot2(const KZVECTOR4& p) {
  const float ox = std::fmax(std::fabs(p.x) - kCourtX, 0.0f);
  const float oz = std::fmax(std::fabs(p.z) - kCourtZ, 0.0f);
  return ox * ox + oz * oz;
}

// s = +1 when the point lies on the side vector's side of the mover.
int32_t SideOf(const KZVECTOR4& side, const KZVECTOR4& from, const KZVECTOR4& point) {
  return PlanarDot(side, Sub(point, from)) > 0.0f ? 1 : -1;
}

// The heading to the point differs from the heading to the target by less
// than 16385 units. Clear cases are told by the sign of the dot product
// (beyond 1e-3 of the cosine: ten units from the quarter turn); only the
// rest needs the headings.
int WithinQuarterTurn(const ACTOR_STEER_RECORD* r, const KZVECTOR4& point) {
  const KZVECTOR4 to = {point.x - r->position.x, 0.0f, point.z - r->position.z, 0.0f};
  const float dot = PlanarDot(to, r->offset);
  const float margin2 = 1e-6f * PlanarDot(to, to) * r->distance * r->distance;
  if (dot * dot > margin2) return dot > 0.0f;
  return AngleGap(Heading(to.x, to.z), r->heading) < 16385;
}

// Actor_TimeToContact past its quarter-turn test.
inline float ContactAhead(const ACTOR_STEER_RECORD* r, const GAME_ACTOR* other, float* distance) {
  KZVECTOR4 q, v;
  ReferenceMotion(other, &q, &v);
  const float px = q.x - r->position.x, pz = q.z - r->position.z;
  const float wx = v.x - r->look_velocity.x, wz = v.z - r->look_velocity.z;
  const float reach = BodyRadius(other) + r->radius;
  const float p2 = px * px + pz * pz;
  if (p2 < reach * reach) {
    *distance = std::sqrt(p2);
    return 0.0f;
  }
  float roots[2];
  const int32_t n = Util_SolveQuadratic(roots, wx * wx + wz * wz, 2.0f * (px * wx + pz * wz), p2 - reach * reach);
  if (n == 0) {
    *distance = STEER_NEVER;
    return STEER_NEVER;
  }
  float t = roots[0];
  if (n == 2) {
    const float lo = roots[0] < roots[1] ? roots[0] : roots[1], hi = roots[0] < roots[1] ? roots[1] : roots[0];
    t = lo > 0.0f ? lo : hi;
  }
  // How far the mover goes until the bodies touch: the look-ahead compares
  // it with the distance it looks ahead, as it does for shapes.
  *distance = std::fabs(t) * r->look_speed;
  return t;
}

}  // namespace actor_steering_local

void Actor_ClearAvoidance(ACTOR_AVOIDANCE* avoidance) {
  *avoidance = ACTOR_AVOIDANCE{};
  avoidance->time = STEER_NEVER;
  avoidance->distance = STEER_NEVER;
  avoidance->contact.t = 1.0f;
}

int Actor_BuildSteerRecord(ACTOR_STEER_RECORD* r, GAME_ACTOR* actor, const KZVECTOR4* target, uint16_t kind_mask,
                           float speed) {
  using namespace actor_steering_local;
  *r = ACTOR_STEER_RECORD{};
  r->actor = actor;
  r->kind_mask = kind_mask;
  if (!actor || !actor->physics) return 0;  // nowhere to steer from
  r->position = PositionOf(actor);
  r->target = {target->x, target->y, target->z, 1.0f};
  r->offset = {target->x - r->position.x, 0.0f, target->z - r->position.z, 0.0f};
  r->heading = Heading(r->offset.x, r->offset.z);
  r->distance = std::sqrt(PlanarDot(r->offset, r->offset));
  if (r->distance < STEER_MIN_DISTANCE) return 0;
  // Looks farther ahead the faster the caller asks to go, but never less
  // than the actor already runs toward the target.
  const float asked = Clamp((speed - 0.4f) * 200.0f * 1.6666666f + 100.0f, 100.0f, 300.0f);
  const float* v = actor->physics->velocity;
  const KZVECTOR4 velocity = {v[0], 0.0f, v[2], 0.0f};
  const float current = std::sqrt(PlanarDot(velocity, velocity));
  r->look_speed = asked > current || PlanarDot(velocity, r->offset) < 0.0f ? asked : current;
  const float scale = r->look_speed / r->distance;
  r->look_velocity = {r->offset.x * scale, 0.0f, r->offset.z * scale, 0.0f};
  r->radius = BodyRadius(actor);
  return 1;
}

float Actor_TimeToContact(const ACTOR_STEER_RECORD* r, const GAME_ACTOR* other, float* distance) {
  using namespace actor_steering_local;
  const float* at = other->physics->position;
  if (!WithinQuarterTurn(r, KZVECTOR4{at[0], 0.0f, at[2], 1.0f})) {
    *distance = STEER_NEVER;
    return -1.0f;
  }
  return ContactAhead(r, other, distance);
}

void Actor_FindActorInPath(const ACTOR_STEER_RECORD* r, ACTOR_AVOIDANCE* a) {
  using namespace actor_steering_local;
  for (GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor) {
    if (o == r->actor || (o->flags & ACTOR_FLAG_SKIP) || !o->physics) continue;
    const float* p = o->physics->position;
    const int32_t kind = OutsideCourt(p[0], p[2]) ? STEER_KIND_ACTOR_OUTSIDE : STEER_KIND_ACTOR_INSIDE;
    if (!((r->kind_mask >> kind) & 1u)) continue;
    // The contact first: it rules nearly every actor out, and the quarter
    // turn (which rules out those behind) only matters for the rest.
    float d;
    const float t = ContactAhead(r, o, &d);
    if (!(t > 0.0f) || !(d < kLookAhead[kind]) || !(d < a->distance)) continue;
    if (!WithinQuarterTurn(r, KZVECTOR4{p[0], 0.0f, p[2], 1.0f})) continue;
    a->found = 1;
    a->time = t;
    a->distance = d;
    a->kind = kind;
    a->other = o;
  }
}

void Actor_FindShapeInPath(ACTOR_AVOIDANCE* a, const ACTOR_STEER_RECORD* r) {
  using namespace actor_steering_local;
  COLLISION_SWEEP_QUERY q{};
  q.mode = COLLISION_MODE_FLAT;
  q.kind_mask = r->kind_mask;
  q.flags = 0;
  q.radius = r->radius;
  q.start = r->position;
  q.motion = r->offset;
  COLLISION_SWEEP_RESULT hit;
  if (!Actor_SweepCollisionWorld(&q, 0, &hit) || !(hit.t > 0.0f)) return;
  int32_t kind = 0;
  if (hit.hit_kind == COLLISION_HIT_SHAPE) {
    // A shape of a kind the steering has no handler for is not looked at.
    const uint32_t word = hit.hit.shape.shape->kind_word;
    if (word >= static_cast<uint32_t>(kFirstShapeKind) && word <= static_cast<uint32_t>(kLastShapeKind))
      kind = static_cast<int32_t>(word);
  } else if (hit.hit_kind == COLLISION_HIT_CIRCLE) {
    kind = STEER_KIND_CIRCLE;
  } else if (hit.hit_kind == COLLISION_HIT_BOX) {
    kind = STEER_KIND_BOX;
  }
  const float d = hit.t * r->distance;
  if (!(d < kLookAhead[kind]) || !(d < a->distance)) return;
  a->found = 1;
  a->time = d / r->look_speed;
  a->distance = d;
  a->kind = kind;
  a->other = nullptr;
  a->contact = hit;
}

int Actor_ChooseSideAroundPolygon(const ACTOR_STEER_RECORD* r, const COLLISION_FLAT_VERTEX* vertices,
                                  uint32_t count, const KZMATRIX* transform, int32_t* heading) {
  using namespace actor_steering_local;
  const KZVECTOR4 unit = {r->offset.x / r->distance, 0.0f, r->offset.z / r->distance, 0.0f};
  const KZVECTOR4 side = {-unit.z, 0.0f, unit.x, 0.0f};
  const float reach = r->radius + kClearance;
  float covered[2] = {0.0f, 0.0f};  // negative side, positive side
  float nearest2[2] = {STEER_NEVER, STEER_NEVER};
  KZVECTOR4 nearest[2] = {};
  int32_t seen[2] = {0, 0};
  for (uint32_t i = 0; i < count; ++i) {
    const COLLISION_FLAT_VERTEX& v = vertices[i];
    KZVECTOR4 c = {v.point.x + reach * v.normal.x, v.point.y + reach * v.normal.y, v.point.z + reach * v.normal.z,
                   1.0f};
    if (transform) c = TransformPoint(transform, c);
    const KZVECTOR4 rel = Sub(c, r->position);
    const float m = PlanarDot(side, rel);
    const int s = m < 0.0f ? 0 : 1;
    covered[s] += s ? m : -m;
    const float d2 = PlanarDot(rel, rel);
    if (d2 < nearest2[s]) {
      nearest2[s] = d2;
      nearest[s] = c;
    }
    seen[s] = 1;
  }
  if (!seen[0] && !seen[1]) return 0;
  // A side without a corner has nothing to head for.
  if (!seen[0]) covered[0] = STEER_NEVER;
  if (!seen[1]) covered[1] = STEER_NEVER;
  if (seen[0] && OutsideCourt(nearest[0].x, nearest[0].z)) {
    const float neg = CourtOvershoot2(nearest[0]);
    const float pos = seen[1] ? CourtOvershoot2(nearest[1]) : 0.0f;
    const float aim = CourtOvershoot2(r->target);
    if (neg > pos && neg > aim) covered[0] = STEER_NEVER;
    else if (pos > neg && pos > aim) covered[1] = STEER_NEVER;
  }
  const KZVECTOR4& pick = covered[0] > covered[1] ? nearest[1] : nearest[0];
  *heading = HeadingTo(r->position, pick);
  return 1;
}

int Actor_AvoidShape(const ACTOR_STEER_RECORD* r, const ACTOR_AVOIDANCE* a, ACTOR_STEER_OUTPUT* out) {
  const COLLISION_SHAPE* shape = a->contact.hit.shape.shape;
  const KZMATRIX* owner = a->contact.hit.shape.owner;
  if (!shape) return 0;
  COLLISION_WORLD_ITERATOR it{};
  it.state = COLLISION_ITEM_SHAPE;
  it.shape = shape;
  it.owner = owner;
  // A target at the shape is reached by running into it.
  if (Actor_IsPointInItemShape(&it, 1, &r->target, r->radius)) return 0;
  return Actor_ChooseSideAroundPolygon(r, shape->flat_vertices.get(), shape->flat_vertex_count, owner,
                                       &out->heading);
}

int Actor_AvoidCircleObstacle(const ACTOR_STEER_RECORD* r, const ACTOR_AVOIDANCE* a, ACTOR_STEER_OUTPUT* out) {
  using namespace actor_steering_local;
  const KZVECTOR4& c = a->contact.hit.circle.centre;
  const float b = a->contact.hit.circle.radius;
  const KZVECTOR4 to_target = {r->target.x - c.x, 0.0f, r->target.z - c.z, 0.0f};
  const float stop = b + r->radius;
  if (PlanarDot(to_target, to_target) <= stop * stop) {
    out->speed_factor = 0.0f;
    return 1;
  }
  const float l = r->radius + kClearance + b;
  const KZVECTOR4 rv = {r->position.x - c.x, 0.0f, r->position.z - c.z, 0.0f};
  const float r2 = PlanarDot(rv, rv);
  if (r2 <= l * l) return 0;
  const float s = SignedGap(r->heading, HeadingTo(r->position, c)) < 1 ? -1.0f : 1.0f;
  // The tangent point of the circle of radius l on that side.
  const float k = l / r2, along = std::sqrt(r2 - l * l) * s;
  const KZVECTOR4 t = {c.x + k * (l * rv.x - along * rv.z), 0.0f, c.z + k * (l * rv.z + along * rv.x), 1.0f};
  out->heading = HeadingTo(r->position, t);
  return 1;
}

int Actor_AvoidBoxObstacle(const ACTOR_STEER_RECORD* r, const ACTOR_AVOIDANCE* a, ACTOR_STEER_OUTPUT* out) {
  using namespace actor_steering_local;
  const KZVECTOR4& lo = a->contact.hit.box.min;
  const KZVECTOR4& hi = a->contact.hit.box.max;
  COLLISION_BOX box;
  Util_BoxFromPoints(&box, &lo, &hi);
  if (Util_PointInGrownBox(&box, &r->target, 0.0f, 1)) return 0;
  const float y = (lo.y + hi.y) * 0.5f, n = kBoxCornerNormal;
  const COLLISION_FLAT_VERTEX corners[4] = {
      {{lo.x, y, lo.z, 1.0f}, {-n, 0.0f, -n, 0.0f}},
      {{hi.x, y, lo.z, 1.0f}, {n, 0.0f, -n, 0.0f}},
      {{hi.x, y, hi.z, 1.0f}, {n, 0.0f, n, 0.0f}},
      {{lo.x, y, hi.z, 1.0f}, {-n, 0.0f, n, 0.0f}},
  };
  return Actor_ChooseSideAroundPolygon(r, corners, 4, nullptr, &out->heading);
}

int Actor_AvoidActor(const ACTOR_STEER_RECORD* r, const ACTOR_AVOIDANCE* a, ACTOR_STEER_OUTPUT* out) {
  using namespace actor_steering_local;
  const GAME_ACTOR* o = a->other;
  if (!o) return 0;
  KZVECTOR4 q, v;
  ReferenceMotion(o, &q, &v);
  const float speed = std::sqrt(PlanarDot(v, v));
  const KZVECTOR4 side = {-r->look_velocity.z, 0.0f, r->look_velocity.x, 0.0f};
  const KZVECTOR4& p = r->position;
  const int32_t toward_other = HeadingTo(p, q);
  const int32_t h = AngleGap(r->heading, Heading(v.x, v.z));
  const KZVECTOR4 ahead = {q.x + a->time * v.x, q.y, q.z + a->time * v.z, 1.0f};
  int32_t s;
  float extra = 0.0f;
  if (speed < kSlowActor) {
    const int near_court = std::fabs(p.x) <= kNearCourtX && std::fabs(p.z) <= kNearCourtZ;
    if (!near_court && r->actor->kind != ACTOR_KIND_GAME_TYPE_A) {
      // Off the court: go round on the side that leads back onto it.
      const float kx = Clamp(p.x, -kCourtX, kCourtX), kz = Clamp(p.z, -kCourtZ, kCourtZ);
      s = (kz - p.z) * (q.x - p.x) - (kx - p.x) * (q.z - p.z) > 0.0f ? -1 : 1;
    } else {
      s = SideOf(side, p, q);
    }
  } else if (h < 8192) {
    s = SideOf(side, p, AngleGap(toward_other, r->heading) >= 10923 ? q : ahead);
  } else if (h <= 24576) {
    s = SideOf(side, p, ahead);
    const int32_t g = PlanarDot(side, v) > 0.0f ? -1 : 1;
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && s == g) extra = 1.0f;
  } else if (h <= 30037) {
    s = -1;
  } else {
    s = SideOf(side, p, q);
  }
  const float degrees = TeamAI_EvalCurve3(&kActorTurn, a->distance);
  const int32_t offset = Util_RoundToInt(degrees * 32768.0f * 2.0f * 0.0027777778f);
  const float off_way = static_cast<float>(AngleGap(r->heading, toward_other)) * (360.0f / 65536.0f);
  const float weight = Clamp(1.0f - (off_way - 60.0f) / 30.0f, 0.0f, 1.0f);
  out->heading = (r->heading + static_cast<int32_t>(static_cast<float>(s * offset) * weight)) & 0xFFFF;
  out->speed_factor = Clamp(out->speed_factor + extra, 0.25f, 1.0f);
  return 1;
}

int Actor_SteerAroundObstacles(GAME_ACTOR* actor, const KZVECTOR4* target, uint16_t kind_mask, float speed,
                               ACTOR_STEER_OUTPUT* out, int32_t pass_through, int alternative) {
  ACTOR_STEER_RECORD r;
  const int far_enough = Actor_BuildSteerRecord(&r, actor, target, kind_mask, speed);
  out->heading = r.heading;
  out->speed_factor = speed;
  if (!far_enough) return 0;
  ACTOR_AVOIDANCE a;
  Actor_ClearAvoidance(&a);
  if (!alternative) Actor_FindActorInPath(&r, &a);
  Actor_FindShapeInPath(&a, &r);
  if (a.found) {
    out->heading = r.heading;
    out->speed_factor = speed;
    int done = 0;
    if (a.kind >= actor_steering_local::kFirstShapeKind && a.kind <= actor_steering_local::kLastShapeKind)
      done = Actor_AvoidShape(&r, &a, out);
    else if (a.kind == STEER_KIND_CIRCLE)
      done = Actor_AvoidCircleObstacle(&r, &a, out);
    else if (a.kind == STEER_KIND_BOX)
      done = Actor_AvoidBoxObstacle(&r, &a, out);
    else
      done = Actor_AvoidActor(&r, &a, out);
    if (done) return 1;
  }
  if (alternative) out->heading = Behavior_GetAlternativeHeading(actor, target, kind_mask, pass_through) & 0xFFFF;
  return 0;
}
