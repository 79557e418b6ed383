/*
 * Keeps the drill court's fixed tables and answers where a point lies on them.
 * GameType_FillCourseRegions and GameType_BuildCourtRegions copy constant rows into shared
 * file-level state, so both must run before the getters and searches find anything; until then the
 * counts are zero. A region test draws a line from the basket to the point and counts the region's
 * edges it crosses, and the searches repeat that test while stepping the point along the same
 * line. Course progress lives in the challenge record, and only the props' counts and the court
 * tables stay here.
 */
#include "gameplay/drills/court_layout.h"

#include <cmath>
#include <numbers>

#include "engine/hash/name_hash.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"

namespace court_layout_local {

constexpr int32_t kCourseLimit = 20;
// GameType_FillCourseRegions writes exactly this many spots without a bound check, so another spot
// needs a larger limit first.
constexpr int32_t kDefenderLimit = 2;

// Only kind affects scoring and the gate count here; orientation and side are passed on through
// their getters.
struct COURSE_ROW {
  int32_t kind, orientation, side;
  float x, z;
};
// The row order is the order of a lap: up the negative x side through three gates to the finish at
// the positive z basket, then back along positive x through three more to the opposite basket. Six
// gates at 50 points make 300 a lap.
constexpr COURSE_ROW kCourse[] = {{1, 2, 1, -563.88f, -914.4f}, {1, 3, 1, -563.88f, -457.2f},
                                  {1, 2, 1, -563.88f, 0.0f},    {3, 1, 1, 0.0f, DRILL_BASKET_Z},
                                  {1, 2, 2, 563.88f, 762.0f},   {1, 3, 2, 441.96f, 304.8f},
                                  {1, 2, 2, 563.88f, -152.4f},  {3, 1, 1, 0.0f, -DRILL_BASKET_Z}};

CourseRegion course[kCourseLimit] = {};
int32_t course_count = 0;
DefenderSpot defenders[kDefenderLimit] = {};
int32_t defender_count = 0;
// Latches the gate count until GameType_ClearCourseProps, so a course filled again in between does
// not change placed_gates.
bool gates_placed = false;
int32_t placed_gates = 0;
int32_t placed_defenders = 0;
// The working copy, handed out as a mutable pointer; the constant rows stay intact, so a rebuild
// restores the layout and frees every owner.
CourtRegionTable regions = {};

constexpr uint32_t kCourseTitle = Util_HashNameConst("CHALLENGE_COURSE_TITLE");
constexpr uint32_t kGateText = Util_HashNameConst("CHALLENGE_COURSE_GATE");

// Region rows: class, flip, edges {kind, four values}.
struct REGION_ROW {
  int32_t region_class;
  int32_t flip;
  int32_t edge_count;
  CourtRegionEdge edges[COURT_REGION_EDGES];
};
// These macros fix the edge layout that the crossing tests read: kind 1 holds two endpoints, while
// kind 0 holds two angles and a radius with the fourth value unused.
#define SEG(x1, z1, x2, z2) {1, {x1, z1, x2, z2}}
#define ARC(a, b, r) {0, {a, b, r, 0.0f}}
// The row order matters. Rows 0 to 4 are the class 1 regions around the basket that
// GameType_FindShotReleasePoint accepts by index, and row 19, also class 1, holds the basket
// itself. That last row is flipped because the line starts inside it: no crossing means inside,
// one means outside. Its fourth edge has zero length and never counts as a crossing.
constexpr REGION_ROW kRegions[COURT_REGIONS] = {
    {1, 0, 4, {SEG(137.16f, 1274.445f, 137.16f, 1432.56f), SEG(137.16f, 1432.56f, 426.72f, 1432.56f),
               SEG(426.72f, 1432.56f, 426.72f, 1274.445f), SEG(426.72f, 1274.445f, 137.16f, 1274.445f)}},
    {1, 0, 4, {ARC(-60, 0, 137.16f), SEG(137.16f, 1274.445f, 426.72f, 1274.445f), ARC(0, -60, 426.72f),
               SEG(213.348f, 904.888f, 68.576f, 1155.659f)}},
    {1, 0, 4, {ARC(-120, -60, 137.16f), SEG(68.576f, 1155.659f, 213.348f, 904.888f), ARC(-60, -120, 426.72f),
               SEG(-213.348f, 904.888f, -68.576f, 1155.659f)}},
    {1, 0, 4, {ARC(-180, -120, 137.16f), SEG(-68.576f, 1155.659f, -213.348f, 904.888f), ARC(-120, -180, 426.72f),
               SEG(-426.72f, 1274.445f, -137.16f, 1274.445f)}},
    {1, 0, 4, {SEG(-137.16f, 1432.56f, -137.16f, 1274.445f), SEG(-137.16f, 1274.445f, -426.72f, 1274.445f),
               SEG(-426.72f, 1274.445f, -426.72f, 1432.56f), SEG(-426.72f, 1432.56f, -137.16f, 1432.56f)}},
    {2, 0, 4, {SEG(-426.72f, 1432.56f, -426.72f, 1274.445f), SEG(-426.72f, 1274.445f, -670.56f, 1219.2f),
               SEG(-670.56f, 1219.2f, -670.56f, 1432.56f), SEG(-670.56f, 1432.56f, -426.72f, 1432.56f)}},
    {2, 0, 4, {SEG(-670.56f, 1005.84f, -670.56f, 1219.2f), SEG(-670.56f, 1219.2f, -426.72f, 1274.445f),
               ARC(-180, -144, 426.72f), SEG(-345.214f, 1023.612f, -670.56f, 1005.84f)}},
    {2, 0, 4, {ARC(-144, -108, 426.72f), SEG(-131.872f, 868.613f, -223.711f, 585.979f), ARC(-108, -158.311f, 723.9f),
               SEG(-670.56f, 1005.84f, -345.214f, 1023.612f)}},
    {2, 0, 4, {ARC(-108, -72, 426.72f), SEG(131.872f, 868.613f, 223.711f, 585.979f), ARC(-72, -108, 723.9f),
               SEG(-223.711f, 585.979f, -131.872f, 868.613f)}},
    {2, 0, 4, {ARC(-72, -36, 426.72f), SEG(345.214f, 1023.612f, 670.56f, 1005.84f), ARC(-21.689f, -72, 723.9f),
               SEG(223.711f, 585.979f, 131.872f, 868.613f)}},
    {2, 0, 4, {ARC(-36, 0, 426.72f), SEG(426.72f, 1274.445f, 670.56f, 1219.2f), SEG(670.56f, 1219.2f, 670.56f, 1005.84f),
               SEG(670.56f, 1005.84f, 345.214f, 1023.612f)}},
    {2, 0, 4, {SEG(670.56f, 1219.2f, 426.72f, 1274.445f), SEG(426.72f, 1274.445f, 426.72f, 1432.56f),
               SEG(426.72f, 1432.56f, 670.56f, 1432.56f), SEG(670.56f, 1432.56f, 670.56f, 1219.2f)}},
    {3, 0, 4, {SEG(-762, 1432.56f, -670.56f, 1432.56f), SEG(-670.56f, 1432.56f, -670.56f, 1005.84f),
               SEG(-670.56f, 1005.84f, -762, 1005.84f), SEG(-762, 1005.84f, -762, 1432.56f)}},
    {3, 0, 5, {ARC(-158.311f, -132, 723.9f), SEG(-484.391f, 736.489f, -611.862f, 594.921f),
               SEG(-611.862f, 594.921f, -762, 822.96f), SEG(-762, 822.96f, -762, 1005.84f),
               SEG(-762, 1005.84f, -670.56f, 1005.84f)}},
    {3, 0, 4, {ARC(-132, -104, 723.9f), SEG(-175.153f, 572.054f, -221.246f, 387.215f), ARC(-104, -132, 914.4f),
               SEG(-611.862f, 594.921f, -484.391f, 736.489f)}},
    {3, 0, 4, {ARC(-104, -76, 723.9f), SEG(175.153f, 572.054f, 221.246f, 387.215f), ARC(-76, -104, 914.4f),
               SEG(-221.246f, 387.215f, -175.153f, 572.054f)}},
    {3, 0, 4, {ARC(-76, -48, 723.9f), SEG(484.391f, 736.489f, 611.862f, 594.921f), ARC(-48, -76, 914.4f),
               SEG(221.246f, 387.215f, 175.153f, 572.054f)}},
    {3, 0, 5, {ARC(-48, -21.689f, 723.9f), SEG(670.56f, 1005.84f, 762, 1005.84f), SEG(762, 1005.84f, 762, 822.96f),
               SEG(762, 822.96f, 611.862f, 594.921f), SEG(611.862f, 594.921f, 484.391f, 736.489f)}},
    {3, 0, 4, {SEG(670.56f, 1432.56f, 762, 1432.56f), SEG(762, 1432.56f, 762, 1005.84f),
               SEG(762, 1005.84f, 670.56f, 1005.84f), SEG(670.56f, 1005.84f, 670.56f, 1432.56f)}},
    {1, 1, 5, {ARC(0, -180, 137.16f), SEG(-137.16f, 1274.445f, -137.16f, 1432.56f),
               SEG(-137.16f, 1432.56f, 137.16f, 1432.56f), SEG(137.16f, 1432.56f, 137.16f, 1432.56f),
               SEG(137.16f, 1432.56f, 137.16f, 1274.445f)}},
};
#undef SEG
#undef ARC

// Holds the same values as LINE_COURSE_Z, but as a separate table: changing one does not change
// the other.
constexpr float kCentreZ[5] = {-1432.56f, -853.44f, 0.0f, 853.44f, 1432.56f};
// Indexed by stage, then spot, then x and z. The stages move outward, about 230, 459 and 797 cm
// from the basket, which puts them in region classes 1, 2 and 3.
constexpr float kStageSpots[3][3][2] = {{{-228.6f, 1272.54f}, {0, 1043.94f}, {228.6f, 1272.54f}},
                                        {{0, 815.34f}, {323.289f, 949.251f}, {457.2f, 1272.54f}},
                                        {{0, 477.52f}, {562.164f, 710.376f}, {734.06f, 1272.54f}}};
// Each row is x, z and facing in degrees, all about 458 cm from the basket. Facing 0 looks along
// positive z and negative angles turn towards negative x, so the station at x 323.24 needs -45 to
// look at the basket.
constexpr float kStations[5][3] = {{434.797f, 1130.808f, -72},
                                   {323.24f, 949.3f, -45},
                                   {0, 815.34f, 0},
                                   {-323.24f, 949.3f, 45},
                                   {-434.797f, 1130.808f, 72}};

// Writes a floor-level position with a fourth component of 1; out must have room for four floats.
void Point(float out[4], float x, float z) {
  out[0] = x;
  out[1] = 0.0f;
  out[2] = z;
  out[3] = 1.0f;
}

// Solves for where the line from the basket to (x, z) meets the edge. Here t is the fraction of
// the way to the point and u the fraction along the edge; the edge is crossed only when both lie
// in 0 to 1, ends included.
bool CrossesSegment(const float* e, float x, float z) {
  const float dx = x, dz = z - DRILL_BASKET_Z;
  const float ex = e[2] - e[0], ez = e[3] - e[1];
  const float cross = dx * ez - dz * ex;
  // Parallel lines and zero-length edges have no single meeting point, and leaving here also
  // avoids dividing by zero. A line running along a region's radial side therefore counts only the
  // arcs.
  if (cross == 0.0f) return false;
  const float ax = e[0], az = e[1] - DRILL_BASKET_Z;
  const float t = (ax * ez - az * ex) / cross;
  const float u = (ax * dz - az * dx) / cross;
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

// The point's angle around the basket through its 16-bit angle.
float AngleDegrees(float dx, float dz) {
  const double radians = std::atan2(static_cast<double>(dz), static_cast<double>(dx));
  const int32_t units = static_cast<int32_t>(std::lround(radians * 32768.0 / std::numbers::pi));
  // The wrap turns +180 into -180, which is how the arc rows write the negative x direction.
  // Without it a point level with the basket on that side would miss the arcs starting at -180.
  // Straight towards mid-court gives -16384 units, or -90 degrees.
  const int16_t wrapped = static_cast<int16_t>(static_cast<uint16_t>(units & 0xffff));
  return static_cast<float>(wrapped) * (360.0f / 65536.0f);
}

// An arc is centred on the basket, so the line crosses it when its angle is in range and the point
// is at least the radius away. For row 1, a point 300 cm out at -30 degrees crosses the 137.16 arc
// but not the 426.72 one: one crossing, so inside. At 500 cm it crosses both and is outside.
bool CrossesArc(const float* e, float x, float z) {
  const float dx = x, dz = z - DRILL_BASKET_Z;
  const float a = AngleDegrees(dx, dz);
  // The rows trace their outlines, so an arc may run either way, such as -60 to 0 and then 0 to
  // -60; sorting the ends accepts both.
  const float lo = std::fmin(e[0], e[1]), hi = std::fmax(e[0], e[1]);
  return a >= lo && a <= hi && std::sqrt(dx * dx + dz * dz) >= e[2];
}

// Moves the point by step along the line through the basket (positive:
// away from it).
void Walk(float* x, float* z, float step) {
  const float dx = *x, dz = *z - DRILL_BASKET_Z;
  const float d = std::sqrt(dx * dx + dz * dz);
  // At the basket there is no direction to move in, so the point stays put and a search that needs
  // to move it runs out its steps and returns -1.
  if (d <= 0.0f) return;
  *x += dx / d * step;
  *z += dz / d * step;
}

// Borders are inclusive and can belong to two regions; the lower index wins, so reordering the
// rows can change the answer there.
int32_t FirstHolding(const CourtRegionTable* t, float x, float z) {
  for (int32_t i = 0; i < t->count; ++i)
    if (GameType_IsPointInCourtRegion(&t->regions[i], x, z)) return i;
  return -1;
}

}  // namespace court_layout_local

namespace CLL = court_layout_local;

void GameType_FillCourseRegions() {
  CLL::course_count = 0;
  CLL::defender_count = 0;
  for (CourseRegion& r : CLL::course) r = CourseRegion{};
  // Clearing the rows as well as the counts leaves no values from an earlier fill behind.
  for (DefenderSpot& d : CLL::defenders) d = DefenderSpot{};
  for (const CLL::COURSE_ROW& row : CLL::kCourse) {
    if (CLL::course_count >= CLL::kCourseLimit) break;
    CourseRegion& r = CLL::course[CLL::course_count++];
    r.kind = row.kind;
    r.orientation = row.orientation;
    r.side = row.side;
    CLL::Point(r.point, row.x, row.z);
  }
  const float spots[2][2] = {{-381.0f, 914.4f}, {381.0f, -914.4f}};
  for (const auto& s : spots) {
    DefenderSpot& d = CLL::defenders[CLL::defender_count++];
    CLL::Point(d.point, s[0], s[1]);
    // With 65536 units to a full turn, 0x2000 is 45 degrees.
    d.heading = 0x2000;
  }
}

int32_t GameType_GetCourseRegionCount() { return CLL::course_count; }
namespace court_layout_local {
// The one bounds check for the course getters. They turn its null into 0, a value no course row
// uses for kind, orientation or side.
const CourseRegion* Course(int32_t index) { return index >= 0 && index < course_count ? &course[index] : nullptr; }
}  // namespace court_layout_local
int32_t GameType_GetCourseRegionKind(int32_t index) {
  const CourseRegion* r = CLL::Course(index);
  return r ? r->kind : 0;
}
int32_t GameType_GetCourseRegionOrientation(int32_t index) {
  const CourseRegion* r = CLL::Course(index);
  return r ? r->orientation : 0;
}
int32_t GameType_GetCourseRegionSide(int32_t index) {
  const CourseRegion* r = CLL::Course(index);
  return r ? r->side : 0;
}
int32_t GameType_GetCourseRegionPoint(int32_t index, float out[4]) {
  const CourseRegion* r = CLL::Course(index);
  if (!r || !out) return 0;
  for (int32_t i = 0; i < 4; ++i) out[i] = r->point[i];
  return 1;
}
int32_t GameType_GetDefenderSpot(int32_t index, float out[4]) {
  if (index < 0 || index >= CLL::defender_count || !out) return 0;
  for (int32_t i = 0; i < 4; ++i) out[i] = CLL::defenders[index].point[i];
  return 1;
}

void GameType_AdvanceCourseRegion(ChallengeRecord* record, int32_t index) {
  // Word 8 is the region due next. Requiring a match keeps gates in order and stops a gate from
  // paying twice while the trainee stands in it.
  if (!record || (*record)[CHALLENGE_WORD_DONE] || index != (*record)[8]) return;
  const int32_t kind = GameType_GetCourseRegionKind(index);
  (*record)[8] = index + 1;
  // Word 9 counts laps. With eight regions, passing index 7 makes word 8 equal 8, which adds a lap
  // and returns to region 0. An unfilled course has a count of 0, so passing region 0 would
  // already count as a lap.
  if ((*record)[8] >= CLL::course_count) {
    (*record)[9] += 1;
    (*record)[8] = 0;
  }
  const int32_t points = kind == 1 ? 50 : 0;
  // Finishing regions advance the course but leave here, before the score and the result line.
  if (points <= 0) return;
  int32_t& score = (*record)[CHALLENGE_WORD_SCORE];
  // The floor matters only for a negative score: -80 plus 50 becomes 0, not -30.
  score = score + points < 0 ? 0 : score + points;
  GameType_AddChallengeResultLine(
      GameType_GetChallengeResultList(),
      ChallengeResultLine{3, CLL::kCourseTitle,
                          {static_cast<int32_t>(CLL::kGateText), static_cast<int32_t>(GameType_GetChallengeGoodColour()),
                           points, 0}},
      1, 0);
}

void GameType_ClearCourseProps() {
  CLL::gates_placed = false;
  CLL::placed_gates = 0;
  CLL::placed_defenders = 0;
}

void GameType_PlaceCourseProps() {
  if (!CLL::gates_placed) {
    CLL::gates_placed = true;
    CLL::placed_gates = 0;
    for (int32_t i = 0; i < CLL::course_count; ++i)
      if (CLL::course[i].kind == 1) ++CLL::placed_gates;
  }
  // Unlike the gates, the defenders are recounted on each call, so they follow word 10 as attempts
  // are used: 1 gives one defender, and 3 is still held to two. Other challenge kinds get none.
  const ChallengeRecord* r = GameType_GetDrillRecord();
  const int32_t used = (*r)[CHALLENGE_WORD_KIND] == CHALLENGE_KIND_DRIBBLE_COURSE ? (*r)[10] : 0;
  CLL::placed_defenders = used < 0 ? 0 : used > CLL::defender_count ? CLL::defender_count : used;
}
int32_t GameType_GetPlacedGateCount() { return CLL::placed_gates; }
int32_t GameType_GetPlacedDefenderCount() { return CLL::placed_defenders; }

void GameType_BuildCourtRegions() {
  // Starting from an empty table also resets the count, which the loop then uses as the write
  // index.
  CLL::regions = CourtRegionTable{};
  for (const CLL::REGION_ROW& row : CLL::kRegions) {
    if (CLL::regions.count >= COURT_REGIONS) break;
    CourtRegion& r = CLL::regions.regions[CLL::regions.count++];
    r.edge_count = row.edge_count < COURT_REGION_EDGES ? row.edge_count : COURT_REGION_EDGES;
    for (int32_t e = 0; e < r.edge_count; ++e) r.edges[e] = row.edges[e];
    r.enabled = 1;
    r.region_class = row.region_class;
    r.owner = 0;
    r.flip = row.flip;
  }
}

CourtRegionTable* GameType_GetCourtRegions() { return &CLL::regions; }
int32_t GameType_GetCourtRegionCount(const CourtRegionTable* table) { return table ? table->count : 0; }
CourtRegion* GameType_GetCourtRegionAt(CourtRegionTable* table, int32_t index) {
  return table && index >= 0 && index < table->count ? &table->regions[index] : nullptr;
}
int32_t GameType_GetCourtRegionOwner(const CourtRegion* region) { return region ? region->owner : 0; }
// Opposite owners cancel out: two regions held by 1 and one by -1 sum to 1. A null table sums to
// 0.
int32_t GameType_SumCourtRegionOwners(const CourtRegionTable* table) {
  int32_t sum = 0;
  for (int32_t i = 0; table && i < table->count; ++i) sum += table->regions[i].owner;
  return sum;
}

int32_t GameType_IsPointInCourtRegion(const CourtRegion* region, float x, float z) {
  // A NaN or infinite coordinate is in no region; without this check the flipped region would
  // report it as inside, since it would cross nothing.
  if (!region || !region->enabled || !std::isfinite(x) || !std::isfinite(z)) return 0;
  int32_t crossings = 0;
  if (x != 0.0f || z != DRILL_BASKET_Z) {
    for (int32_t e = 0; e < region->edge_count && e < COURT_REGION_EDGES; ++e) {
      const CourtRegionEdge& edge = region->edges[e];
      if (edge.kind == 1 ? CLL::CrossesSegment(edge.values, x, z) : CLL::CrossesArc(edge.values, x, z)) ++crossings;
    }
  }
  const bool odd = crossings % 2 == 1;
  // An odd count means the line ended on the other side of the outline from the basket. That is
  // inside for a normal region and outside for the flipped one.
  return (region->flip ? !odd : odd) ? 1 : 0;
}

int32_t GameType_FindShotCourtRegion(const CourtRegionTable* table, int32_t three_point, float x, float z) {
  if (!table) return -1;
  // Allows up to 50 useful steps, 381 cm in all. A two-point shot 730 cm straight out starts in
  // class 3 beyond the 723.9 arc; one step brings it to 722.38 and the class 2 region 8 is
  // returned. A three-point shot returns its first region unchanged, whatever its class.
  for (int32_t moves = 0; moves <= 50; ++moves) {
    const int32_t i = CLL::FirstHolding(table, x, z);
    if (i < 0) return -1;
    if (three_point || table->regions[i].region_class != 3) return i;
    CLL::Walk(&x, &z, -7.62f);
  }
  return -1;
}

int32_t GameType_FindCourtRegion(const CourtRegionTable* table, int32_t region_class, float x, float z) {
  if (!table || region_class == 0) return -1;
  for (int32_t moves = 0; moves <= 50; ++moves) {
    const int32_t i = CLL::FirstHolding(table, x, z);
    // The search gives up as soon as the point is in no region; it does not step across gaps.
    if (i < 0) return -1;
    const int32_t have = table->regions[i].region_class;
    if (have == region_class) return i;
    // Classes grow with distance, so a higher wanted class means stepping outward and a lower one
    // inward. The 50 useful steps reach 127 cm at most.
    CLL::Walk(&x, &z, region_class > have ? 2.54f : -2.54f);
  }
  return -1;
}

int32_t GameType_GetCentreLinePoint(int32_t index, float out[4]) {
  if (index < 0 || index > 4 || !out) return 0;
  CLL::Point(out, 0.0f, CLL::kCentreZ[index]);
  return 1;
}
int32_t GameType_GetStageSpot(int32_t stage, int32_t spot, float out[4]) {
  if (stage < 0 || stage > 2 || spot < 0 || spot > 2 || !out) return 0;
  CLL::Point(out, CLL::kStageSpots[stage][spot][0], CLL::kStageSpots[stage][spot][1]);
  return 1;
}
int32_t GameType_GetStationSpot(int32_t index, float out[4], float* facing) {
  if (index < 0 || index > 4 || !out) return 0;
  CLL::Point(out, CLL::kStations[index][0], CLL::kStations[index][1]);
  if (facing) *facing = CLL::kStations[index][2];
  return 1;
}

// ---- Spot tests ----

namespace court_layout_local {
// No skeleton is posed in gameplay yet: the actor's position stands for
// its four body points.
float BasketDistance(const GAME_ACTOR* a) {
  // The direction multiplies the basket's z, so a direction of -1 measures to the opposite basket.
  // The region table has no such mirroring and is laid out only around the positive z basket.
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  const float dx = a->physics->position[0], dz = a->physics->position[2] - d * DRILL_BASKET_Z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace court_layout_local

int32_t GameType_IsActorInMidRange(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics || Rules_IsActorBeyondArc(actor)) return 0;
  // This limit is separate from the region table's 426.72 arc: an actor 424 cm straight out is
  // mid-range here, though that point lies in a class 1 region.
  return court_layout_local::BasketDistance(actor) >= 421.64f ? 1 : 0;
}

int32_t GameType_IsActorInShortRange(const GAME_ACTOR* actor) {
  // Mid-range is ruled out first, which leaves distances above 137.16 and below 421.64; anything
  // closer is neither range.
  if (!actor || !actor->physics || Rules_IsActorBeyondArc(actor) || GameType_IsActorInMidRange(actor)) return 0;
  return court_layout_local::BasketDistance(actor) > 137.16f ? 1 : 0;
}

// ---- Release point ----

namespace court_layout_local {
COURT_LAYOUT_SERVICES services = {};
}  // namespace court_layout_local

void GameType_SetCourtLayoutServices(const COURT_LAYOUT_SERVICES* services) {
  // The struct is copied, so the caller need not keep it. Null clears the callback, and
  // GameType_FindShotReleasePoint then returns 0.
  court_layout_local::services = services ? *services : COURT_LAYOUT_SERVICES{};
}
const COURT_LAYOUT_SERVICES& GameType_GetCourtLayoutServices() { return court_layout_local::services; }

int32_t GameType_FindShotReleasePoint(const GAME_ACTOR* shooter, const GAME_BALL* ball, int32_t region_class,
                                      float out[4]) {
  const COURT_LAYOUT_SERVICES& s = court_layout_local::services;
  if (!s.Replay_FindShotEvent || !out) return 0;
  if (s.Replay_FindShotEvent(6, shooter, ball, out)) {
    out[3] = 1.0f;
    // The search steps its own copy of the coordinates, so out keeps the event's real position
    // even when the region was found some steps away.
    const int32_t region = GameType_FindCourtRegion(GameType_GetCourtRegions(), region_class, out[0], out[2]);
    // As built, indices 0 to 4 are all class 1, so a request for class 2 or 3 goes on to the shoot
    // event.
    if (region >= 0 && region <= 4) return 1;
  }
  // This reuses out, so a rejected first position may still be there when the function returns 0;
  // use out only after a 1.
  if (s.Replay_FindShotEvent(2, shooter, ball, out)) {
    out[3] = 1.0f;
    return 1;
  }
  return 0;
}
