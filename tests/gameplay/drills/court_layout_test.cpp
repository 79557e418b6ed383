#include <gtest/gtest.h>

#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/drills/court_layout.h"
#include "gameplay/gametype/drills/drill_state.h"

namespace court_layout_test {
namespace {

class COURT_LAYOUT_TEST : public ::testing::Test {
 protected:
  void SetUp() override { GameType_ResetChallengeSession(); }
  void TearDown() override {
    GameType_ClearCourseProps();
    GameType_ResetChallengeSession();
  }
  static std::vector<int32_t> Holding(float x, float z) {
    std::vector<int32_t> out;
    CourtRegionTable* t = GameType_GetCourtRegions();
    for (int32_t i = 0; i < GameType_GetCourtRegionCount(t); ++i)
      if (GameType_IsPointInCourtRegion(GameType_GetCourtRegionAt(t, i), x, z)) out.push_back(i);
    return out;
  }
};

TEST_F(COURT_LAYOUT_TEST, PointsLieInTheirRegionsOnly) {
  struct Case {
    float x, z;
    std::vector<int32_t> regions;
  } cases[] = {{0, 1300, {19}},   {0, 700, {8}},     {0, 450, {15}},    {0, 300, {}},
               {-300, 1350, {4}}, {300, 1350, {0}},  {-700, 1200, {12}}, {0, 1000, {2}}};
  for (const Case& c : cases) EXPECT_EQ(Holding(c.x, c.z), c.regions) << c.x << ", " << c.z;
  EXPECT_EQ(GameType_GetCourtRegionCount(GameType_GetCourtRegions()), 20);
  EXPECT_EQ(GameType_GetCourtRegionAt(GameType_GetCourtRegions(), 20), nullptr);
  EXPECT_EQ(GameType_GetCourtRegionAt(nullptr, 0), nullptr);
}

TEST_F(COURT_LAYOUT_TEST, ATwoPointShotBeyondTheArcWalksInwardAndTheClassSearchWalksBothWays) {
  const CourtRegionTable* t = GameType_GetCourtRegions();
  EXPECT_EQ(GameType_FindShotCourtRegion(t, 1, 0, 500), 15);
  const int32_t inward = GameType_FindShotCourtRegion(t, 0, 0, 500);
  EXPECT_EQ(inward, 8);
  EXPECT_EQ(GameType_FindShotCourtRegion(t, 0, 0, 300), -1);
  EXPECT_EQ(GameType_FindShotCourtRegion(nullptr, 0, 0, 700), -1);
  EXPECT_EQ(GameType_FindCourtRegion(t, 3, 0, 600), 15);  // outward
  EXPECT_EQ(GameType_FindCourtRegion(t, 3, 0, 700), -1);  // 50 steps do not reach it
  EXPECT_EQ(GameType_FindCourtRegion(t, 1, 0, 870), 2);   // inward
  EXPECT_EQ(GameType_FindCourtRegion(t, 0, 0, 700), -1);
}

TEST_F(COURT_LAYOUT_TEST, TheCourseAdvancesOnlyFromItsCurrentRegionAndAddsLaps) {
  GameType_SetDrillStage(6);
  ChallengeRecord r{};
  GameType_ResetChallengeRecord(&r, CHALLENGE_KIND_DRIBBLE_COURSE);
  GameType_AdvanceCourseRegion(&r, 2);  // not the current one
  EXPECT_EQ(r[8], 0);
  for (int32_t i = 0; i < GameType_GetCourseRegionCount(); ++i) GameType_AdvanceCourseRegion(&r, i);
  EXPECT_EQ(r[8], 0);
  EXPECT_EQ(r[9], 1);
  EXPECT_EQ(r[CHALLENGE_WORD_SCORE], 6 * 50);  // six gates, two finishing regions
  EXPECT_EQ(GameType_GetChallengeResultCount(GameType_GetChallengeResultList()), 6);
}

TEST_F(COURT_LAYOUT_TEST, CourseDefendersFollowTheAttemptsUsed) {
  GameType_StartChallenge(CHALLENGE_KIND_DRIBBLE_COURSE, 1);
  struct Case {
    int32_t used, defenders;
  } cases[] = {{0, 0}, {1, 1}, {3, 2}};
  for (const Case& c : cases) {
    (*GameType_GetDrillRecord())[10] = c.used;
    GameType_PlaceCourseProps();
    EXPECT_EQ(GameType_GetPlacedDefenderCount(), c.defenders) << c.used;
  }
  EXPECT_EQ(GameType_GetPlacedGateCount(), 6);
  float spot[4];
  ASSERT_EQ(GameType_GetDefenderSpot(1, spot), 1);
  EXPECT_EQ(spot[2], -914.4f);
  EXPECT_EQ(GameType_GetDefenderSpot(2, spot), 0);
}

TEST_F(COURT_LAYOUT_TEST, ShootingEndsWithFiftyPerOwnedRegion) {
  GameType_SetDrillStage(6);
  CourtRegionTable* t = GameType_GetCourtRegions();
  GameType_GetCourtRegionAt(t, 3)->owner = 1;
  GameType_GetCourtRegionAt(t, 4)->owner = 1;
  GameType_GetCourtRegionAt(t, 5)->owner = -1;
  ChallengeRecord r{};
  GameType_ResetChallengeRecord(&r, CHALLENGE_KIND_SHOOTING);
  GameType_FinishChallengeRecord(&r, 1);
  EXPECT_EQ(r[CHALLENGE_WORD_SCORE], 50);
  GameType_ResetChallengeSession();  // the owners start at 0 again
  EXPECT_EQ(GameType_SumCourtRegionOwners(GameType_GetCourtRegions()), 0);
}

}  // namespace
}  // namespace court_layout_test
