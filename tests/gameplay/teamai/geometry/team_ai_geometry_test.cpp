#include "gameplay/teamai/geometry/team_ai_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "tests/support/match_fixture.h"

namespace team_ai_geometry_test {

using match_fixture::MATCH_TEST;

TEST(TEAM_AI_GEOMETRY, CurvesClampToTheirSegmentsInThePartsOrder) {
  const TUNING_CURVE3 rising = {0.0f, 0.5f, 1.0f, 0.6f, 1.0f, 1.2f};
  const TUNING_CURVE3 equal_knots = {0.0f, 1.0f, 1.0f, 0.2f, 0.9f, 0.4f};
  const TUNING_CURVE2 falling = {0.0f, 10.0f, 1.0f, 0.0f};
  const TUNING_CURVE2 point = {2.0f, 2.0f, 0.3f, 0.7f};
  const TUNING_CURVE2 flat_point = {2.0f, 2.0f, 0.5f, 0.5f};
  struct ROW {
    const char* what;
    float got, want;
  } rows[] = {
      {"{0, 0.5, 1 | 0.6, 1, 1.2} at -1", TeamAI_EvalCurve3(&rising, -1.0f), 0.6f},
      {"at 0.25", TeamAI_EvalCurve3(&rising, 0.25f), 0.8f},
      {"at 0.5 (the middle knot)", TeamAI_EvalCurve3(&rising, 0.5f), 1.0f},
      {"at 0.75", TeamAI_EvalCurve3(&rising, 0.75f), 1.1f},
      {"at 3", TeamAI_EvalCurve3(&rising, 3.0f), 1.2f},
      {"x1 = x2 at x1: 0/0 gives the larger", TeamAI_EvalCurve3(&equal_knots, 1.0f), 0.9f},
      {"x1 = x2 above x2", TeamAI_EvalCurve3(&equal_knots, 2.0f), 0.4f},
      {"falling below", TeamAI_EvalCurve2(&falling, -5.0f), 1.0f},
      {"falling above", TeamAI_EvalCurve2(&falling, 20.0f), 0.0f},
      {"equal knots off the knot: -inf clamps to lo", TeamAI_EvalCurve2(&point, 1.0f), 0.3f},
      {"equal knots on the knot", TeamAI_EvalCurve2(&point, 2.0f), 0.7f},
      {"equal knots and values", TeamAI_EvalCurve2(&flat_point, 2.0f), 0.5f},
  };
  for (const ROW& r : rows) {
    EXPECT_FALSE(std::isnan(r.got)) << r.what;
    EXPECT_NEAR(r.got, r.want, 1e-6f) << r.what;
  }
}

TEST(TEAM_AI_GEOMETRY, IntegerCurveTruncatesAndAZeroSpanAnswersItsFirstValue) {
  const TUNING_CURVE2_INT c = {0, 3, 10, 0};
  EXPECT_EQ(TeamAI_EvalCurveInt(&c, 1), 7) << "-10/3 truncates to -3";
  EXPECT_EQ(TeamAI_EvalCurveInt(&c, -4), 10);
  EXPECT_EQ(TeamAI_EvalCurveInt(&c, 9), 0);
  const TUNING_CURVE2_INT zero = {5, 5, 40, 90};
  EXPECT_EQ(TeamAI_EvalCurveInt(&zero, 5), 40);
  EXPECT_EQ(TeamAI_EvalCurveInt(&zero, 700), 40);
  // Whole 16-bit angle ranges multiply past 32 bits.
  const TUNING_CURVE2_INT angles = {0, 65536, 0, 65536};
  EXPECT_EQ(TeamAI_EvalCurveInt(&angles, 0x8000), 0x8000);
}

TEST(TEAM_AI_GEOMETRY, HeadingsFollowTheCourtFrame) {
  EXPECT_EQ(TeamAI_VectorToAngle({0.0f, 0.0f, 5.0f, 0.0f}), 0);
  EXPECT_EQ(TeamAI_VectorToAngle({5.0f, 0.0f, 0.0f, 0.0f}), 0x4000);
  EXPECT_EQ(static_cast<uint16_t>(TeamAI_VectorToAngle({0.0f, 0.0f, -5.0f, 0.0f})), 0x8000);
  EXPECT_EQ(TeamAI_VectorToAngle({-5.0f, 0.0f, 0.0f, 0.0f}), -0x4000);
  EXPECT_EQ(static_cast<uint16_t>(TeamAI_VectorToAngle({-5.0f, 0.0f, 0.0f, 0.0f})), 0xC000);
}

TEST(TEAM_AI_GEOMETRY, SortKeepsEqualValuesInOrderAsStableSortDoes) {
  TEAMAI_VALUE_RECORD small[] = {{0, 3.0f}, {1, 1.0f}, {2, 2.0f}, {3, 1.0f}};
  TeamAI_SortByValue(small, 4);
  const int32_t keys[] = {1, 3, 2, 0};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(small[i].key, keys[i]) << i;

  std::mt19937 gen(81);
  std::uniform_int_distribution<int32_t> value(0, 15);
  for (int32_t round = 0; round < 20; ++round) {
    std::vector<TEAMAI_VALUE_RECORD> ours(static_cast<size_t>(round * 3));
    for (size_t i = 0; i < ours.size(); ++i) ours[i] = {static_cast<int32_t>(i), static_cast<float>(value(gen))};
    std::vector<TEAMAI_VALUE_RECORD> want = ours;
    std::stable_sort(want.begin(), want.end(), [](auto& a, auto& b) { return a.value < b.value; });
    TeamAI_SortByValue(ours.data(), static_cast<int32_t>(ours.size()));
    for (size_t i = 0; i < ours.size(); ++i) ASSERT_EQ(ours[i].key, want[i].key) << "round " << round << " at " << i;
  }
}

TEST(TEAM_AI_GEOMETRY, PolygonTestTakesBothWindingsAndItsEdgesByTheClosingEdge) {
  // Inside, every edge of `positive` reads >= 0 and every edge of `negative` < 0.
  const float positive[4][4] = {{0, 0, 0, 1}, {10, 0, 0, 1}, {10, 0, 10, 1}, {0, 0, 10, 1}};
  const float negative[4][4] = {{0, 0, 0, 1}, {0, 0, 10, 1}, {10, 0, 10, 1}, {10, 0, 0, 1}};
  const float inside[4] = {5, 0, 5, 1}, outside[4] = {15, 0, 5, 1}, beyond_corner[4] = {-1, 0, -1, 1};
  const float on_x_edge[4] = {0, 0, 5, 1}, on_z_edge[4] = {5, 0, 0, 1}, corner[4] = {10, 0, 10, 1};
  for (const auto* poly : {positive, negative}) {
    EXPECT_EQ(TeamAI_IsPointInConvexPolygon(inside, poly, 4), 1);
    EXPECT_EQ(TeamAI_IsPointInConvexPolygon(outside, poly, 4), 0);
    EXPECT_EQ(TeamAI_IsPointInConvexPolygon(beyond_corner, poly, 4), 0);
  }
  // A zero reading passes the ">= 0" side only: edges count in the first
  // winding, in the second a point on an edge is out, the closing one included.
  for (const float* p : {on_x_edge, on_z_edge, corner}) {
    EXPECT_EQ(TeamAI_IsPointInConvexPolygon(p, positive, 4), 1) << p[0] << "," << p[2];
    EXPECT_EQ(TeamAI_IsPointInConvexPolygon(p, negative, 4), 0) << p[0] << "," << p[2];
  }
  EXPECT_EQ(TeamAI_IsPointInConvexPolygon(inside, positive, 0), 0);
}

TEST(TEAM_AI_GEOMETRY, NearestPointProjectsOverAllFourComponents) {
  const KZVECTOR4 a = {0, 0, 0, 0}, b = {10, 0, 0, 10};
  KZVECTOR4 out{};
  const KZVECTOR4 mid = {5, 3, 0, 5};
  EXPECT_EQ(TeamAI_NearestPointOnSegment(&out, &mid, &a, &b), 1);
  EXPECT_FLOAT_EQ(out.x, 5.0f);
  EXPECT_FLOAT_EQ(out.w, 5.0f);
  // Along x alone the point would project at 0.9; w pulls it to 0.45.
  const KZVECTOR4 x_only = {9, 0, 0, 0};
  EXPECT_EQ(TeamAI_NearestPointOnSegment(&out, &x_only, &a, &b), 1);
  EXPECT_FLOAT_EQ(out.x, 4.5f);
  const KZVECTOR4 past = {30, 0, 0, 30}, before = {-1, 0, 0, 0};
  EXPECT_EQ(TeamAI_NearestPointOnSegment(&out, &past, &a, &b), 0);
  EXPECT_FLOAT_EQ(out.x, 10.0f);
  EXPECT_EQ(TeamAI_NearestPointOnSegment(&out, &before, &a, &b), 0);
  EXPECT_FLOAT_EQ(out.x, 0.0f);
  EXPECT_EQ(TeamAI_NearestPointOnSegment(&out, &mid, &a, &a), 0) << "no length: the end A";
}

TEST(TEAM_AI_GEOMETRY, RangeBandsAndTheirFractions) {
  struct ROW {
    float d;
    int32_t band;
    float fraction;
  } rows[] = {
      {100.0f, 0, 0.0f},    {121.92f, 0, 0.0f},        {213.36f, 1, 0.0f},  {274.32f, 1, 0.0f},
      {571.5f, 2, 0.0f},    {731.52f, 3, 0.0f},        {807.72f, 3, 0.0f},  {899.16f, 4, 0.0f},
      {1219.2f, 5, 0.0f},   {3000.0f, 5, 1.0f},        {167.64f, 0, 0.5f},  {853.44f, 3, 0.5f},
  };
  for (const ROW& r : rows) {
    int32_t band = -1;
    float f = -1.0f;
    TeamAI_FindRangeBand(r.d, &band, &f);
    EXPECT_EQ(band, r.band) << r.d;
    EXPECT_NEAR(f, r.fraction, 1e-4f) << r.d;
  }
  EXPECT_EQ(TeamAI_GetBandPercent(0, 80), 80);
  EXPECT_EQ(TeamAI_GetBandPercent(3, 99), 34) << "(0.45 + 0.23) / 2";
  EXPECT_EQ(TeamAI_GetBandPercent(8, 80), 0);
}

class TEAM_AI_RATING_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
  }
};

TEST_F(TEAM_AI_RATING_TEST, InterpolatedRatingFollowsTheBandsAndItsDamping) {
  GAME_ACTOR* a = Slot(Home(), 1);
  ASSERT_NE(a, nullptr);
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  ASSERT_NE(s, nullptr);
  const float r[4] = {static_cast<float>(Player_GetRating(s, 0)), static_cast<float>(Player_GetRating(s, 1)),
                      static_cast<float>(Player_GetRating(s, 2)), static_cast<float>(Player_GetRating(s, 3))};
  auto pct = [&](int32_t band, int32_t k) { return static_cast<float>(TeamAI_GetBandPercent(band, static_cast<int32_t>(r[k]))); };
  struct ROW {
    float d;
    float raw, percent;
  } rows[] = {
      {100.0f, r[0], pct(0, 0)},
      {167.64f, (r[0] + r[1]) * 0.5f, (pct(0, 0) + pct(1, 1)) * 0.5f},
      {760.0f, r[3], pct(3, 3)},
      {853.44f, r[3] + (r[3] * 0.5f - r[3]) * 0.5f, pct(3, 3) + (pct(4, 3) * 0.5f - pct(3, 3)) * 0.5f},
      {1059.18f, r[3] * 0.25f, pct(4, 3) * 0.25f},
      {1219.2f, 0.0f, 0.0f},
      {1300.0f, 0.0f, 0.0f},
  };
  for (const ROW& row : rows) {
    EXPECT_NEAR(TeamAI_InterpolateRating(a, 1, row.d), row.raw, 1e-3f) << row.d;
    EXPECT_NEAR(TeamAI_InterpolateRating(a, 0, row.d), row.percent, 1e-3f) << row.d;
  }
  EXPECT_EQ(TeamAI_InterpolateRating(nullptr, 1, 100.0f), 0.0f);
}

TEST_F(TEAM_AI_RATING_TEST, OffenceBasketMeasuresFollowTheAttackDirection) {
  const float point[4] = {0.0f, 80.0f, 0.0f, 1.0f};
  float v[4];
  TeamAI_VectorToOffenceBasket(point, v);
  EXPECT_FLOAT_EQ(v[1], 0.0f);
  EXPECT_FLOAT_EQ(std::fabs(v[2]), 1274.445f);
  EXPECT_FLOAT_EQ(TeamAI_DistanceToOffenceBasket(point), 1274.445f);
  EXPECT_EQ(static_cast<uint16_t>(TeamAI_GetAngleToOffenceBasket(point)), v[2] > 0 ? 0 : 0x8000);
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  Place(a, 0.0f, 0.0f);
  Place(b, 30.0f, 40.0f);
  EXPECT_FLOAT_EQ(TeamAI_DistanceSquared(a, b), 2500.0f);
  EXPECT_FLOAT_EQ(TeamAI_DistanceToPoint(a, b->physics->position), 50.0f);
  EXPECT_EQ(TeamAI_GetAngleToActor(a, a), 0);
  EXPECT_EQ(TeamAI_GetAngleFromPointToActor(b->physics->position, a), TeamAI_GetAngleToActor(b, a));
}

}  // namespace team_ai_geometry_test
