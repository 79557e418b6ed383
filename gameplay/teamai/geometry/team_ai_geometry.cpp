/*
 * Answers the team AI's questions of distance, heading, containment and crossing on the court
 * plane, and turns shooting distance and rating into a blended value. Most actor functions read
 * positions through one helper, and headings come from one arctangent. Tuning curves are clamped
 * line segments, which the band percentages build on. The rating path runs from distance to range
 * band and fraction, then to two neighbouring ratings, optionally percentages, and a blend of the
 * two. Nothing here keeps state between calls.
 */
#include "gameplay/teamai/geometry/team_ai_geometry.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/memory/memory.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"

namespace team_ai_geometry_local {

// An absent actor or physics counts as standing at the origin, so distances and angles are then
// measured from there, with no sign of failure.
const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

// x goes first, so 0 points along +z and a quarter turn along +x.
int32_t Heading(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }

// The comparisons run in this order so that a NaN quotient falls through to hi.
float Segment(float xa, float xb, float ya, float yb, float x) {
  // The result stays between ya and yb whichever is larger. From (25, 0.1) to (75, 0.4), x = 50
  // gives 0.25, while x = 10 works out at 0.01 and is held at 0.1.
  const float lo = ya < yb ? ya : yb, hi = ya < yb ? yb : ya;
  float v = (yb - ya) * (x - xa) / (xb - xa) + ya;
  if (lo > v) v = lo;
  return hi > v ? v : hi;
}

// The cross product in x and z: its sign tells on which side of the line from a to b the point
// lies, and it is 0 on the line.
float Edge(const float a[4], const float b[4], const float p[4]) {
  return (b[0] - a[0]) * (p[2] - a[2]) - (b[2] - a[2]) * (p[0] - a[0]);
}

// Swaps when the earlier value is greater, which sorts ascending.
int32_t ValueGreater(const void* later, const void* earlier) {
  return static_cast<const TEAMAI_VALUE_RECORD*>(earlier)->value >
                 static_cast<const TEAMAI_VALUE_RECORD*>(later)->value
             ? 1
             : 0;
}

int32_t RoundHalfAway(float p) { return static_cast<int32_t>(p < 0.0f ? p - 0.5f : p + 0.5f); }

}  // namespace team_ai_geometry_local

namespace TGL = team_ai_geometry_local;

// Two neighbouring rows with the same band mark a flat stretch; a change of band marks a stretch
// to blend across. The last row serves only as the end of the one before it.
const TEAMAI_RANGE_BAND TEAMAI_RANGE_BANDS[TEAMAI_RANGE_BAND_ROWS] = {
    {0, 121.92f}, {1, 213.36f}, {1, 274.32f}, {2, 571.5f},    {3, 731.52f},
    {3, 807.72f}, {4, 899.16f}, {5, 1219.2f}, {6, 2545.08f},
};

// Each curve lists three ratings, then the three fractions reached at them. TeamAI_GetBandPercent
// reads the first two curves of a row.
const TUNING_CURVE3 TEAMAI_BAND_PERCENT_CURVES[TEAMAI_PERCENT_BANDS][3] = {
    {{60, 80, 99, 1.0f, 1.0f, 1.0f}, {60, 80, 99, 0.55f, 0.6f, 0.65f}, {60, 80, 99, 0.3f, 0.45f, 0.5f}},
    {{50, 75, 99, 0.48f, 0.53f, 0.58f}, {50, 75, 99, 0.32f, 0.37f, 0.42f}, {50, 75, 99, 0.15f, 0.25f, 0.35f}},
    {{35, 70, 99, 0.35f, 0.5f, 0.55f}, {35, 70, 99, 0.2f, 0.35f, 0.4f}, {35, 70, 99, 0.08f, 0.15f, 0.2f}},
    {{25, 75, 99, 0.1f, 0.4f, 0.45f}, {25, 75, 99, 0.03f, 0.15f, 0.23f}, {25, 75, 99, 0.01f, 0.08f, 0.11f}},
    {{25, 75, 99, 0.08f, 0.17f, 0.25f}, {25, 75, 99, 0.02f, 0.1f, 0.15f}, {25, 75, 99, 0.005f, 0.05f, 0.07f}},
    {{25, 62, 99, 0.03f, 0.06f, 0.1f}, {25, 62, 99, 0.02f, 0.04f, 0.06f}, {25, 62, 99, 0.003f, 0.005f, 0.01f}},
    {{25, 62, 99, 0.01f, 0.03f, 0.06f}, {25, 62, 99, 0.002f, 0.004f, 0.005f}, {25, 62, 99, 0.001f, 0.001f, 0.001f}},
    {{50, 75, 99, 0.5f, 0.7f, 0.8f}, {50, 75, 99, 0.35f, 0.45f, 0.55f}, {50, 75, 99, 0.2f, 0.25f, 0.3f}},
};

float TeamAI_EvalCurve2(const TUNING_CURVE2* c, float x) { return TGL::Segment(c->x0, c->x1, c->y0, c->y1, x); }

float TeamAI_EvalCurve3(const TUNING_CURVE3* c, float x) {
  // x equal to x1 takes the second segment, which starts at y1, so the two halves join without a
  // jump.
  return x < c->x1 ? TGL::Segment(c->x0, c->x1, c->y0, c->y1, x) : TGL::Segment(c->x1, c->x2, c->y1, c->y2, x);
}

int32_t TeamAI_EvalCurveInt(const TUNING_CURVE2_INT* c, int32_t x) {
  // A zero span would divide by zero; it has only its first value.
  if (c->x1 == c->x0) return c->y0;
  // Truncation acts on the change, not on the result: from (0, 10) to (100, 0), x = 33 gives a
  // change of -3.3, cut to -3, and so 7.
  const int32_t lo = c->y0 < c->y1 ? c->y0 : c->y1, hi = c->y0 < c->y1 ? c->y1 : c->y0;
  // 16-bit angles multiply past 32 bits; the quotient truncates toward zero either way.
  int64_t v = static_cast<int64_t>(c->y1 - c->y0) * (static_cast<int64_t>(x) - c->x0) /
                  (static_cast<int64_t>(c->x1) - c->x0) +
              c->y0;
  if (lo > v) v = lo;
  return static_cast<int32_t>(hi > v ? v : hi);
}

int32_t TeamAI_VectorToAngle(KZVECTOR4 v) { return TGL::Heading(v.x, v.z); }

float TeamAI_DistanceSquared(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float *pa = TGL::Position(a), *pb = TGL::Position(b);
  const float dx = pb[0] - pa[0], dz = pb[2] - pa[2];
  return dx * dx + dz * dz;
}

void TeamAI_VectorToPoint(const GAME_ACTOR* actor, const float point[4], float out[4]) {
  const float* p = TGL::Position(actor);
  out[0] = point[0] - p[0];
  out[1] = 0.0f;
  out[2] = point[2] - p[2];
  out[3] = 0.0f;
}

float TeamAI_DistanceToPoint(const GAME_ACTOR* actor, const float point[4]) {
  const float* p = TGL::Position(actor);
  const float dz = point[2] - p[2], dx = point[0] - p[0];
  return Util_Sqrt(dz * dz + dx * dx);
}

int32_t TeamAI_GetAngleToActor(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float *pa = TGL::Position(a), *pb = TGL::Position(b);
  return TGL::Heading(pb[0] - pa[0], pb[2] - pa[2]);
}

int32_t TeamAI_GetFlatAngleToPoint(const GAME_ACTOR* actor, const float point[4]) {
  const float* p = TGL::Position(actor);
  return TGL::Heading(point[0] - p[0], point[2] - p[2]);
}

void TeamAI_VectorToOffenceBasket(const float point[4], float out[4]) {
  float b[4];
  Actor_GetAttackBasketPoint(b);
  out[0] = b[0] - point[0];
  out[1] = 0.0f;
  out[2] = b[2] - point[2];
  // The w difference is kept and TeamAI_DistanceToOffenceBasket squares it in, so its result is
  // purely planar only when the point's w equals the basket's.
  out[3] = b[3] - point[3];
}

float TeamAI_DistanceToOffenceBasket(const float point[4]) {
  float v[4];
  TeamAI_VectorToOffenceBasket(point, v);
  return Util_Sqrt(v[0] * v[0] + v[2] * v[2] + v[3] * v[3]);
}

int32_t TeamAI_GetAngleToOffenceBasket(const float point[4]) {
  float v[4];
  TeamAI_VectorToOffenceBasket(point, v);
  return TGL::Heading(v[0], v[2]);
}

int32_t TeamAI_GetAngleFromPointToActor(const float point[4], const GAME_ACTOR* actor) {
  const float* p = TGL::Position(actor);
  return TGL::Heading(p[0] - point[0], p[2] - point[2]);
}

int32_t TeamAI_IsAnimCategory10Or11(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_state->desc) return 0;
  // The category is the top byte of the state's id: 0x0A000123 gives 0x0A.
  const uint32_t category = actor->anim_state->desc->id >> 24;
  return category == 0x0a || category == 0x0b ? 1 : 0;
}

int32_t TeamAI_IsPointInConvexPolygon(const float point[4], const float (*v)[4], int32_t n) {
  if (!point || !v || n < 1) return 0;
  // The closing edge sets the sign that all other edges must share, so either winding works. The
  // vertices must follow the outline in order.
  const bool negative = TGL::Edge(v[n - 1], v[0], point) < 0.0f;
  for (int32_t i = 0; i + 1 < n; ++i) {
    const float c = TGL::Edge(v[i], v[i + 1], point);
    // A point exactly on an edge gives 0, which passes when the inside is positive and fails when
    // it is negative. Edge points therefore count as inside for one winding only.
    if (negative ? !(c < 0.0f) : !(c >= 0.0f)) return 0;
  }
  return 1;
}

int32_t TeamAI_NearestPointOnSegment(KZVECTOR4* out, const KZVECTOR4* p, const KZVECTOR4* a, const KZVECTOR4* b) {
  const float dx = b->x - a->x, dy = b->y - a->y, dz = b->z - a->z, dw = b->w - a->w;
  // t is left unscaled and compared with the squared length, so the division waits until both ends
  // are ruled out. Coinciding a and b make both 0 and leave through the first branch. All four
  // components take part, height and w included.
  const float t = (p->x - a->x) * dx + (p->y - a->y) * dy + (p->z - a->z) * dz + (p->w - a->w) * dw;
  const float l = dx * dx + dy * dy + dz * dz + dw * dw;
  if (t <= 0.0f) {
    *out = *a;
    return 0;
  }
  if (t >= l) {
    *out = *b;
    return 0;
  }
  // From x 0 to 10 with p at 4, t is 40 and l is 100, so f is 0.4. Only a point strictly between
  // the ends returns 1.
  const float f = t / l;
  *out = {a->x + dx * f, a->y + dy * f, a->z + dz * f, a->w + dw * f};
  return 1;
}

int32_t TeamAI_IntersectLineCircle(const KZVECTOR4* c, const KZVECTOR4* p, float r, const KZVECTOR4* q, float* t1,
                                   float* t2) {
  const float dx = q->x - p->x, dz = q->z - p->z;
  const float a = dx * dx + dz * dz;
  // Coinciding P and Q define no line, and a divides below. Both failure returns leave t1 and t2
  // unwritten.
  if (a == 0.0f) return 0;
  const float fx = p->x - c->x, fz = p->z - c->z;
  const float b = 2.0f * (fx * dx + fz * dz);
  const float k = fx * fx + fz * fz - r * r;
  const float disc = b * b - 4.0f * a * k;
  if (disc < 0.0f) return 0;
  // The results are fractions of the way from P to Q, t1 never above t2, and may lie outside 0 to
  // 1. For radius 5 about the origin, P at x -10 and Q at 10, a is 400, b -400, k 75 and the root
  // 200, giving 0.25 and 0.75, or x -5 and 5.
  const float root = std::sqrt(disc);
  *t1 = (-b - root) / (2.0f * a);
  *t2 = (-b + root) / (2.0f * a);
  return 1;
}

void TeamAI_SortRecords(void* base, int32_t count, int32_t size, TEAMAI_SWAP_TEST swap_test) {
  if (!base || !swap_test || size <= 0) return;
  auto* bytes = static_cast<unsigned char*>(base);
  for (int32_t pass = 1; pass < count; ++pass) {
    // Each pass settles one more record at the end, so the range shrinks: four records compare 3,
    // 2, then 1 pairs. The number of passes is fixed, so even an inconsistent test ends, and a
    // strict one keeps equal records in order.
    for (int32_t j = 0; j <= count - 1 - pass; ++j) {
      unsigned char* earlier = bytes + static_cast<size_t>(j) * size;
      unsigned char* later = earlier + size;
      if (swap_test(later, earlier)) Util_SwapMemory(earlier, later, static_cast<size_t>(size));
    }
  }
}

void TeamAI_SortByValue(TEAMAI_VALUE_RECORD* base, int32_t count) {
  TeamAI_SortRecords(base, count, static_cast<int32_t>(sizeof(TEAMAI_VALUE_RECORD)), TGL::ValueGreater);
}

void TeamAI_FindRangeBand(float d, int32_t* band, float* fraction) {
  // Stops at the last row starting at or before d; the limit of 7 ensures there is a next row. At
  // d = 650 that is row 3, band 2, and the fraction is 78.5 / 160.02, about 0.49.
  int32_t i = 0;
  while (i < 7 && !(TEAMAI_RANGE_BANDS[i + 1].start > d)) ++i;
  const TEAMAI_RANGE_BAND &row = TEAMAI_RANGE_BANDS[i], &next = TEAMAI_RANGE_BANDS[i + 1];
  float f = 0.0f;
  // Within a flat stretch the fraction stays 0: d = 250 lies between two rows of band 1.
  if (next.band != row.band) {
    f = (d - row.start) / (next.start - row.start);
    if (f < 0.0f) f = 0.0f;
    if (f > 1.0f) f = 1.0f;
  }
  if (band) *band = row.band;
  if (fraction) *fraction = f;
}

int32_t TeamAI_GetBandPercent(int32_t band, int32_t rating) {
  if (band < 0 || band >= TEAMAI_PERCENT_BANDS) return 0;
  const float r = static_cast<float>(rating);
  const TUNING_CURVE3* c = TEAMAI_BAND_PERCENT_CURVES[band];
  // Averages the first two curves: band 1 at rating 75 gives 0.53 and 0.37, so 45 percent.
  return TGL::RoundHalfAway((TeamAI_EvalCurve3(&c[0], r) + TeamAI_EvalCurve3(&c[1], r)) * 0.5f * 100.0f);
}

float TeamAI_InterpolateRangeRatings(TEAMAI_RANGE_RATING_FN rating, const void* source, int32_t raw,
                                     float distance) {
  if (!rating) return 0.0f;
  int32_t band = 0;
  float f = 0.0f;
  TeamAI_FindRangeBand(distance, &band, &f);
  // From band 5 on both ends are damped to nothing.
  if (band >= 5) return 0.0f;
  // Rating indices stop at 3, so bands 3 and 4 both use rating 3, while the percentages below
  // still follow the true band.
  int32_t ra = rating(source, band < 3 ? band : 3);
  int32_t rb = rating(source, band + 1 < 3 ? band + 1 : 3);
  if (!raw) {
    ra = TeamAI_GetBandPercent(band, ra);
    rb = TeamAI_GetBandPercent(band + 1, rb);
  }
  float a = static_cast<float>(ra), b = static_cast<float>(rb);
  // The value fades with distance without a jump: a raw rating of 60 falls to 30 across band 3's
  // blend up to 899.16, then from 30 to 0 by 1219.2.
  if (band == 3) {
    b *= 0.5f;
  } else if (band == 4) {
    a *= 0.5f;
    b = 0.0f;
  }
  return a + (b - a) * f;
}

float TeamAI_InterpolateRating(const GAME_ACTOR* actor, int32_t raw, float distance) {
  PLAYER_GAME_STATE* state = actor ? Player_GetActorGameState(actor) : nullptr;
  // An actor without a game state rates 0, the same as one beyond range.
  if (!state) return 0.0f;
  return TeamAI_InterpolateRangeRatings(
      [](const void* s, int32_t i) { return Player_GetRating(static_cast<PLAYER_GAME_STATE*>(const_cast<void*>(s)), i); },
      state, raw, distance);
}

void TeamAI_VectorAtHeading(int32_t heading, float out[4], float length) {
  if (!out) return;
  float sine = 0.0f, cosine = 1.0f;
  Util_AngleSinCos(heading, &sine, &cosine);
  // Sine goes to x and cosine to z, the inverse of TeamAI_VectorToAngle: heading 0x4000 with
  // length 100 points 100 along +x.
  out[0] = length * sine;
  out[1] = 0.0f;
  out[2] = length * cosine;
  out[3] = 0.0f;
}
