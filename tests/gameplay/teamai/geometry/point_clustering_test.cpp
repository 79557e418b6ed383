#include "gameplay/teamai/geometry/point_clustering.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/match_fixture.h"

namespace point_clustering_test {

using match_fixture::MATCH_TEST;

std::vector<TEAMAI_CLUSTER_POINT> g_points;
int32_t g_reported = -1;  // -1: the real count
int32_t g_finished = -1;
int32_t g_seeded_k = -1;

int32_t Gather(void*, TEAMAI_CLUSTER_POINT* out, int32_t capacity) {
  int32_t n = 0;
  for (const TEAMAI_CLUSTER_POINT& p : g_points)
    if (n < capacity) out[n++] = p;
  return g_reported >= 0 || g_reported < -1 ? g_reported : n;
}
// Centres (-10, 0), (10, 0), (0, 30), ... with labels 0..k-1.
void Seed(void*, TEAMAI_CLUSTER* c, int32_t k) {
  g_seeded_k = k;
  const int8_t centres[][2] = {{-10, 0}, {10, 0}, {0, 30}, {0, -30}, {20, 20}, {-20, 20}, {20, -20}, {-20, -20}, {0, 0}};
  for (int32_t i = 0; i < k; ++i) {
    c[i].centre_x = centres[i][0];
    c[i].centre_z = centres[i][1];
    c[i].label = static_cast<uint8_t>(i);
  }
}
void Finish(void*, TEAMAI_CLUSTER*, int32_t non_empty) { g_finished = non_empty; }

class POINT_CLUSTERING_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    g_points.clear();
    g_reported = -1;
    g_finished = -1;
    g_seeded_k = -1;
  }
  void TearDown() override { *TeamAI_GetClusterJob() = TEAMAI_CLUSTER_JOB{}; }
};

TEST_F(POINT_CLUSTERING_TEST, NoPointsSettleAtOnceWithoutShares) {
  TeamAI_StartPointClustering(nullptr, 2, 1, Gather, Seed, Finish);
  EXPECT_EQ(TeamAI_RunPointClustering(), 1);
  EXPECT_EQ(g_finished, 0);
  for (const TEAMAI_CLUSTER& c : TeamAI_GetClusterJob()->clusters) EXPECT_EQ(c.share, 0.0f);
}

TEST_F(POINT_CLUSTERING_TEST, TwoGroupsSortBySizeWithTheirSharesAndSpreads) {
  // Three points around (12, 1) and one alone at (-8, 0).
  g_points = {{-8, 0, 0}, {11, 0, 0}, {12, 2, 0}, {13, 1, 0}};
  TeamAI_StartPointClustering(nullptr, 2, 100, Gather, Seed, Finish);
  ASSERT_EQ(TeamAI_RunPointClustering(), 1);
  const TEAMAI_CLUSTER* c = TeamAI_GetClusterJob()->clusters;
  EXPECT_EQ(g_finished, 2);
  EXPECT_EQ(c[0].label, 1);
  EXPECT_EQ(c[0].count, 3);
  EXPECT_EQ(c[0].centre_x, 12);
  EXPECT_EQ(c[0].centre_z, 1);
  EXPECT_FLOAT_EQ(c[0].share, 0.75f);
  EXPECT_EQ(c[0].spread_x, 2.0f) << "the spread of 1 ft is raised to 2";
  EXPECT_EQ(c[1].label, 0);
  EXPECT_EQ(c[1].count, 1);
  EXPECT_EQ(c[1].spread_x, 2.0f) << "one point spreads 2 and 2";
  EXPECT_EQ(c[1].spread_z, 2.0f);
  EXPECT_FLOAT_EQ(c[1].share, 0.25f);
}

TEST_F(POINT_CLUSTERING_TEST, ALimitOfOneRoundGoesOnOnTheNextCall) {
  g_points = {{-30, 0, 0}, {-28, 0, 0}, {-26, 0, 0}, {30, 0, 1}};
  TeamAI_StartPointClustering(nullptr, 2, 1, Gather, Seed, Finish);
  int32_t calls = 1;
  while (!TeamAI_RunPointClustering() && calls < 20) ++calls;
  EXPECT_GT(calls, 1);
  EXPECT_EQ(TeamAI_GetClusterJob()->clusters[0].centre_x, -28);
}

TEST_F(POINT_CLUSTERING_TEST, ATieKeepsItsLabelOtherwiseTheFirstNearerClusterWins) {
  g_points = {{0, 0, 1}};
  TeamAI_StartPointClustering(nullptr, 3, 1, Gather, Seed, Finish);
  TEAMAI_CLUSTER_POINT p = {0, 0, 1};
  TeamAI_AssignNearestCluster(&p);
  EXPECT_EQ(p.label, 1) << "(-10, 0) and (10, 0) are as near";
  p = {0, 0, 2};  // its own centre (0, 30) is farther
  TeamAI_AssignNearestCluster(&p);
  EXPECT_EQ(p.label, 0);
}

TEST_F(POINT_CLUSTERING_TEST, TheGatherCountAndKAreClamped) {
  g_points.assign(200, TEAMAI_CLUSTER_POINT{1, 1, 0});
  g_reported = 500;
  TeamAI_StartPointClustering(nullptr, 12, 5, Gather, Seed, Finish);
  EXPECT_EQ(TeamAI_GetClusterJob()->n, 160);
  EXPECT_EQ(TeamAI_GetClusterJob()->k, 9);
  EXPECT_EQ(g_seeded_k, 9);
  g_reported = -7;
  TeamAI_StartPointClustering(nullptr, 2, 5, Gather, Seed, Finish);
  EXPECT_EQ(TeamAI_GetClusterJob()->n, 0);
  TeamAI_StartPointClustering(nullptr, 2, 5, nullptr, Seed, Finish);
  EXPECT_EQ(TeamAI_GetClusterJob()->n, 0) << "no gather: nothing gathered or seeded";
}

class CLUSTER_ACTOR_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  }
};

TEST_F(CLUSTER_ACTOR_TEST, AnActorOnTheBoxEdgeIsInside) {
  TEAMAI_CLUSTER c{};
  c.centre_x = 4;
  c.centre_z = 10;
  c.spread_x = 2.0f;
  c.spread_z = 3.0f;
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, 8.0f * 30.48f, 16.0f * 30.48f);  // (8, 16) ft: centre + spread x 2 on both axes
  EXPECT_EQ(TeamAI_IsActorInClusterBox(&c, a, 2.0f), 1);
  EXPECT_EQ(TeamAI_IsActorInClusterBox(&c, a, 1.9f), 0);
  EXPECT_EQ(TeamAI_IsActorInClusterBox(&c, a, -2.0f), 1) << "the bounds are ordered first";
  EXPECT_FLOAT_EQ(TeamAI_DistanceToCluster(a, &c), 7.2111025f);
}

}  // namespace point_clustering_test
