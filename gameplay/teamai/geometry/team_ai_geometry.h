// The tuning curves and planar geometry that all gameplay code shares:
// clamped one- and two-segment curves (float and whole-number forms), planar
// distances and 16-bit headings between actors, points and the basket the
// offence attacks, the convex-polygon test, the nearest point of a segment,
// an adjacent-swap record sort, the crossings of a planar line with a
// circle, and the range-band interpolation that turns a distance from the
// basket into a range rating or a percentage.
//
// Points are four floats (x, height, z, w) in centimetres; planar measures
// read x and z. Headings are 0 along +z, 0x4000 along +x, returned as whole
// numbers in -32768..32768. Pure computation without state: safe to call
// from anywhere, but the actor and basket queries read the main thread's
// match.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct GAME_ACTOR;

struct TUNING_CURVE2 {
  float x0, x1, y0, y1;
};
static_assert(sizeof(TUNING_CURVE2) == 16, "four floats");

// Written {x0, x1, x2 | y0, y1, y2}.
struct TUNING_CURVE3 {
  float x0, x1, x2, y0, y1, y2;
};
static_assert(sizeof(TUNING_CURVE3) == 24, "six floats");

// Maps whole numbers (16-bit angles) to whole numbers.
struct TUNING_CURVE2_INT {
  int32_t x0, x1, y0, y1;
};
static_assert(sizeof(TUNING_CURVE2_INT) == 16, "four words");

// The line through the knots at x, clamped to the segment's own y range; a
// 0/0 quotient (x on two equal knots) gives the larger y.
float TeamAI_EvalCurve2(const TUNING_CURVE2* curve, float x);
// Below x1 the first segment, from x1 on the second.
float TeamAI_EvalCurve3(const TUNING_CURVE3* curve, float x);
// In whole numbers, the quotient truncated toward zero; a zero span answers y0.
int32_t TeamAI_EvalCurveInt(const TUNING_CURVE2_INT* curve, int32_t x);

int32_t TeamAI_VectorToAngle(KZVECTOR4 vector);
float TeamAI_DistanceSquared(const GAME_ACTOR* a, const GAME_ACTOR* b);
// (px - ax, 0, pz - az, 0).
void TeamAI_VectorToPoint(const GAME_ACTOR* actor, const float point[4], float out[4]);
float TeamAI_DistanceToPoint(const GAME_ACTOR* actor, const float point[4]);
int32_t TeamAI_GetAngleToActor(const GAME_ACTOR* a, const GAME_ACTOR* b);
int32_t TeamAI_GetFlatAngleToPoint(const GAME_ACTOR* actor, const float point[4]);
// The offence's basket is Actor_GetAttackBasketPoint's. basket - point with the height 0 (w becomes 1 - w).
void TeamAI_VectorToOffenceBasket(const float point[4], float out[4]);
// sqrt((bx - px)^2 + (bz - pz)^2 + (1 - pw)^2).
float TeamAI_DistanceToOffenceBasket(const float point[4]);
int32_t TeamAI_GetAngleToOffenceBasket(const float point[4]);
int32_t TeamAI_GetAngleFromPointToActor(const float point[4], const GAME_ACTOR* actor);
// 1 when the category of the actor's state is 0x0a or 0x0b.
int32_t TeamAI_IsAnimCategory10Or11(const GAME_ACTOR* actor);

// (L sin h, 0, L cos h, 0) for a 16-bit heading h.
void TeamAI_VectorAtHeading(int32_t heading, float out[4], float length);

// 1 inside (either winding; on an edge as the closing edge's sign decides), 0
// outside or with fewer than one vertex.
int32_t TeamAI_IsPointInConvexPolygon(const float point[4], const float (*vertices)[4], int32_t count);
// The point of AB nearest to P, projected over all four components: 1 when
// it lies strictly between A and B, 0 when it is an end (A for a segment of
// no length).
int32_t TeamAI_NearestPointOnSegment(KZVECTOR4* out, const KZVECTOR4* p, const KZVECTOR4* a, const KZVECTOR4* b);
// 1 when the planar (x, z) line p + t (q - p) crosses the circle |X - c| = r,
// with t1 <= t2 (equal for a tangent); 0 for a segment of no length or no crossing.
int32_t TeamAI_IntersectLineCircle(const KZVECTOR4* c, const KZVECTOR4* p, float r, const KZVECTOR4* q, float* t1,
                                   float* t2);

// Adjacent-swap passes; swap_test (later, earlier) nonzero swaps the two
// records byte for byte, so records the test calls equal keep their order.
using TEAMAI_SWAP_TEST = int32_t (*)(const void* later, const void* earlier);
void TeamAI_SortRecords(void* base, int32_t count, int32_t record_size, TEAMAI_SWAP_TEST swap_test);
struct TEAMAI_VALUE_RECORD {
  int32_t key;
  float value;
};
// Ascending by value, stable.
void TeamAI_SortByValue(TEAMAI_VALUE_RECORD* base, int32_t count);

struct TEAMAI_RANGE_BAND {
  int32_t band;
  float start;  // cm
};
constexpr int32_t TEAMAI_RANGE_BAND_ROWS = 9;
extern const TEAMAI_RANGE_BAND TEAMAI_RANGE_BANDS[TEAMAI_RANGE_BAND_ROWS];
// Per band 0..7 three curves over the rating sharing their knots; curve 2
// and band 7 are the shot code's.
constexpr int32_t TEAMAI_PERCENT_BANDS = 8;
extern const TUNING_CURVE3 TEAMAI_BAND_PERCENT_CURVES[TEAMAI_PERCENT_BANDS][3];

// Band 0..5 of the distance and the fraction 0..1 inside it.
void TeamAI_FindRangeBand(float distance, int32_t* band, float* fraction);
// round((curve 0 + curve 1) / 2 x 100) at the rating; 0 for a band outside 0..7.
int32_t TeamAI_GetBandPercent(int32_t band, int32_t rating);
// The actor's range rating (raw nonzero) or percentage (raw 0) at a
// distance from the basket, 0 from 1219.2 cm on; 0 without a player state.
float TeamAI_InterpolateRating(const GAME_ACTOR* actor, int32_t raw, float distance);
// The same over range ratings 0..3 (nearest range first) read from the
// source; only the two the distance needs are read.
using TEAMAI_RANGE_RATING_FN = int32_t (*)(const void* source, int32_t index);
float TeamAI_InterpolateRangeRatings(TEAMAI_RANGE_RATING_FN rating, const void* source, int32_t raw,
                                     float distance);
