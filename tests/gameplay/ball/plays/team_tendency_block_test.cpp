#include "gameplay/ball/plays/team_tendency_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "gameplay/courteval/game_state/courteval_game_order.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/history/team_history.h"
#include "tests/support/match_fixture.h"

namespace team_tendency_block_test {

std::unique_ptr<TEAM_HISTORY_RECORD> NewHistory() {
  auto h = std::make_unique<TEAM_HISTORY_RECORD>();
  std::memset(h.get(), 0, sizeof *h);
  h->size_word = RULES_HISTORY_BYTES;
  return h;
}

void PutWord(uint8_t* p, uint32_t w) { std::memcpy(p, &w, 4); }

// Tally entries spread from a small generator so that six clusters need
// more than one run of five iterations; second spots follow the first.
void FillTally(TEAM_HISTORY_RECORD* h, uint32_t seed) {
  uint32_t s = seed;
  auto next = [&s](int32_t span) {
    s = s * 1103515245u + 12345u;
    return static_cast<int32_t>((s >> 16) % static_cast<uint32_t>(span));
  };
  for (int32_t i = 0; i < RULES_TALLY_RING; ++i) {
    uint8_t* t = h->tally_ring[i];
    t[0] = static_cast<uint8_t>(static_cast<int8_t>(next(49) - 24));
    t[1] = static_cast<uint8_t>(static_cast<int8_t>(next(40) + 2));
    t[2] = static_cast<uint8_t>(static_cast<int8_t>(next(49) - 24));
    t[3] = static_cast<uint8_t>(static_cast<int8_t>(next(40) + 2));
    const uint32_t type = static_cast<uint32_t>(next(3));
    const uint32_t flags = (i % 3 == 0 ? 1u << 18 : 0u) | (i % 4 == 0 ? 1u << 15 : 0u);
    PutWord(t + 4, static_cast<uint32_t>(next(16)) << 8 | type << 12 | flags);
    PutWord(t + 8, static_cast<uint32_t>(next(8)) << 14);
  }
}

// A remembered shot of the category at (x, z) feet, taken by the grid.
void PutShot(TEAM_HISTORY_RECORD* h, int32_t index, int32_t category, int8_t x, int8_t z) {
  uint8_t* s = h->shot_spots[index];
  s[0] = static_cast<uint8_t>(x);
  s[1] = static_cast<uint8_t>(z);
  const uint16_t word = 5u << 10;
  std::memcpy(s + 4, &word, 2);
  s[6] = static_cast<uint8_t>(category);
}

class TEAM_TENDENCY_BLOCK : public ::testing::Test {
 protected:
  void TearDown() override {
    Rules_ResetTeamHistories();
    for (int32_t side = 0; side < 2; ++side) Ball_RebuildTeamTendencies(Team(side));
  }
  static TEAM_GAME_RECORD* Team(int32_t side) { return Player_GetTeamGameRecord(side); }
  static void Link(int32_t side, TEAM_HISTORY_RECORD* h, int32_t kind = RULES_LINK_ASSIGNED) {
    *Rules_GetHistoryLink(Team(side)) = {h, kind};
  }
  // Frames of the team's update until its block is done; the frames taken.
  static int32_t RunToDone(int32_t side, int32_t limit = 2000) {
    int32_t frames = 0;
    while (!Ball_GetTendencyBlock(Team(side))->done && frames < limit) {
      Ball_UpdateTeamTendencies(Team(side));
      ++frames;
    }
    return frames;
  }
  static bool IsZero(const BALL_TENDENCY_BLOCK& b) {
    static const BALL_TENDENCY_BLOCK zero{};
    return std::memcmp(&b, &zero, sizeof b) == 0;
  }
};

TEST_F(TEAM_TENDENCY_BLOCK, ATeamWithoutAHistoryOrOnlyRecordingKeepsAnAllZeroBlock) {
  Ball_RebuildTeamTendencies(Team(0));
  for (int32_t f = 0; f < 50; ++f) {
    Ball_UpdateTeamTendencies(Team(0));
    CourtEval_UpdateTendencyRecord(Team(0));
  }
  EXPECT_TRUE(IsZero(*Ball_GetTendencyBlock(Team(0))));
  // A recording link is rebuilt from but never advanced by the frame step.
  auto h = NewHistory();
  FillTally(h.get(), 3);
  Link(0, h.get(), RULES_LINK_RECORDED);
  Ball_RebuildTeamTendencies(Team(0));
  for (int32_t f = 0; f < 50; ++f) CourtEval_UpdateTendencyRecord(Team(0));
  EXPECT_EQ(Ball_GetTendencyBlock(Team(0))->own_word, 0);
  EXPECT_FALSE(Ball_GetTendencyBlock(Team(0))->done);
}

TEST_F(TEAM_TENDENCY_BLOCK, TheWholeTeamSummaryClustersTheOnBallHandlerSpotsAtRebuild) {
  auto h = NewHistory();
  const int8_t spots[4][2] = {{0, 14}, {1, 16}, {-20, 36}, {-21, 38}};
  for (int32_t i = 0; i < 4; ++i) {
    h->handler_rings[0][i][0] = static_cast<uint8_t>(spots[i][0]);
    h->handler_rings[0][i][1] = static_cast<uint8_t>(spots[i][1]);
    h->handler_rings[0][i][2] = 1;
  }
  h->handler_rings[0][4][0] = 20;  // third byte's low bits clear: not a sample
  h->handler_rings[0][4][1] = 20;
  Link(0, h.get());
  Ball_RebuildTeamTendencies(Team(0));
  const BALL_TENDENCY_BLOCK* b = Ball_GetTendencyBlock(Team(0));
  ASSERT_EQ(b->team_cluster_count, 2);
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(b->team_clusters[i].count, 2);
  EXPECT_EQ(b->team_clusters[0].centre_z + b->team_clusters[1].centre_z, 15 + 37);
}

// The own-spot clustering takes several runs of five iterations; the frames
// in between keep the job, and the result is the one an uncut run gives.
TEST_F(TEAM_TENDENCY_BLOCK, AClusteringCutAtFiveIterationsContinuesNextFrameToTheUncutResult) {
  auto h = NewHistory();
  FillTally(h.get(), 11);
  Link(0, h.get());
  Ball_RebuildTeamTendencies(Team(0));
  BALL_TENDENCY_BLOCK* b = Ball_GetTendencyBlock(Team(0));
  int32_t runs = 0;
  while (Ball_GetClusterState(b->own_word) != BALL_CLUSTER_FINISHED && runs < 100) {
    Ball_UpdateTeamTendencies(Team(0));
    ++runs;
  }
  ASSERT_GT(runs, 2) << "the fixture must need more than one run";

  TeamAI_StartPointClustering(
      Team(0), BALL_TENDENCY_CLUSTERS, 1000,
      [](void* owner, TEAMAI_CLUSTER_POINT* out, int32_t cap) {
        const TEAM_HISTORY_RECORD* h = Rules_GetHistoryLink(static_cast<TEAM_GAME_RECORD*>(owner))->record;
        int32_t n = 0;
        for (const uint8_t* t : h->tally_ring)
          if ((t[0] || t[1]) && n < cap) out[n++] = {static_cast<int8_t>(t[0]), static_cast<int8_t>(t[1]), 0};
        return n;
      },
      [](void*, TEAMAI_CLUSTER* c, int32_t k) {
        const int8_t seeds[6][2] = {{0, 15}, {22, 32}, {-22, 32}, {0, 28}, {8, 37}, {-8, 37}};
        for (int32_t i = 0; i < k; ++i) c[i].centre_x = seeds[i][0], c[i].centre_z = seeds[i][1], c[i].label = i;
      },
      nullptr);
  ASSERT_EQ(TeamAI_RunPointClustering(), 1);
  const TEAMAI_CLUSTER_JOB* job = TeamAI_GetClusterJob();
  const int32_t n = Ball_GetClusterCount(b->own_word);
  ASSERT_GT(n, 1);
  for (int32_t i = 0; i < n; ++i) {
    EXPECT_EQ(b->own_clusters[i].centre_x, job->clusters[i].centre_x) << i;
    EXPECT_EQ(b->own_clusters[i].centre_z, job->clusters[i].centre_z) << i;
    EXPECT_EQ(b->own_clusters[i].count, job->clusters[i].count) << i;
  }
  // The summary: every transition row sums to 1 or stays empty; the shares
  // of the flagged types lie in 0..1 and types 3..5 of flag 15 read 1.
  for (const auto& row : b->transitions) {
    float sum = 0.0f;
    for (float v : row) sum += v;
    EXPECT_TRUE(sum == 0.0f || std::fabs(sum - 1.0f) < 1e-5f);
  }
  for (int32_t t = 0; t < 3; ++t) EXPECT_LE(b->flag18_shares[t], 1.0f);
  EXPECT_EQ(b->flag15_shares[4], 1.0f);
  EXPECT_GT(b->flag18_shares[0] + b->flag18_shares[1] + b->flag18_shares[2], 0.0f);
}

// Cells of lists without taken entries finish with no clusters; a shot
// category with spots gets its clusters in every layer, and spots near the
// basket are never taken.
TEST_F(TEAM_TENDENCY_BLOCK, CellsWithoutTakenEntriesFinishWithZeroClusters) {
  auto h = NewHistory();
  FillTally(h.get(), 5);
  for (int32_t i = 0; i < 6; ++i) PutShot(h.get(), i, 2, static_cast<int8_t>(-12 - i % 2), 20);
  PutShot(h.get(), 6, 3, 0, 30);  // near the basket: 914 cm along, 0 across
  Link(1, h.get());
  Ball_RebuildTeamTendencies(Team(1));
  ASSERT_LT(RunToDone(1), 2000);
  const BALL_TENDENCY_BLOCK* b = Ball_GetTendencyBlock(Team(1));
  for (int32_t layer = 0; layer < BALL_TENDENCY_LAYERS; ++layer)
    for (int32_t c = 0; c < BALL_TENDENCY_CATEGORIES; ++c)
      for (int32_t k = 0; k < BALL_TENDENCY_KINDS; ++k) {
        const int32_t word = b->grid[layer][c][k].word;
        EXPECT_EQ(Ball_GetClusterState(word), BALL_CLUSTER_FINISHED);
        EXPECT_EQ(Ball_GetClusterCount(word), c == 2 && k == 0 ? 1 : 0) << layer << c << k;
      }
  EXPECT_EQ(b->grid[1][2][0].clusters[0].count, 6);
}

// Possession changes in bursts while both teams refine: every cut
// clustering starts again for its team, so each block equals the block its
// team builds alone.
TEST_F(TEAM_TENDENCY_BLOCK, APossessionChangeMidCellRestartsItAndBothBlocksEqualTheirOwnFromScratch) {
  auto home = NewHistory(), away = NewHistory();
  FillTally(home.get(), 11);
  FillTally(away.get(), 77);
  for (int32_t i = 0; i < 40; ++i) {
    PutShot(home.get(), i, i % 7, static_cast<int8_t>((i * 7) % 41 - 20), static_cast<int8_t>(4 + (i * 5) % 22));
    PutShot(away.get(), i, (i + 3) % 7, static_cast<int8_t>((i * 11) % 41 - 20), static_cast<int8_t>(3 + (i * 3) % 22));
  }
  Link(0, home.get());
  Link(1, away.get());
  BALL_TENDENCY_BLOCK alone[2];
  for (int32_t side = 0; side < 2; ++side) {
    Ball_RebuildTeamTendencies(Team(side));
    ASSERT_LT(RunToDone(side), 2000);
    alone[side] = *Ball_GetTendencyBlock(Team(side));
  }
  Ball_RebuildTeamTendencies(Team(0));
  Ball_RebuildTeamTendencies(Team(1));
  // Short bursts of two frames cut the longer clusterings; every fifth
  // burst is long enough for any of them to finish.
  auto mid_clustering = [](const BALL_TENDENCY_BLOCK* b) {
    if (Ball_GetClusterState(b->own_word) == BALL_CLUSTER_RUNNING) return true;
    for (const auto& layer : b->grid)
      for (const auto& row : layer)
        for (const BALL_TENDENCY_CELL& c : row)
          if (Ball_GetClusterState(c.word) == BALL_CLUSTER_RUNNING) return true;
    return false;
  };
  int32_t cut_while_running = 0, side = 0;
  for (int32_t burst = 0; burst < 2000; ++burst) {
    const int32_t frames = burst % 5 == 4 ? 12 : 2;
    for (int32_t f = 0; f < frames; ++f) Ball_UpdateTeamTendencies(Team(side));
    if (mid_clustering(Ball_GetTendencyBlock(Team(side)))) ++cut_while_running;
    side = 1 - side;
    if (Ball_GetTendencyBlock(Team(0))->done && Ball_GetTendencyBlock(Team(1))->done) break;
  }
  EXPECT_GT(cut_while_running, 0);
  for (int32_t side = 0; side < 2; ++side) {
    ASSERT_TRUE(Ball_GetTendencyBlock(Team(side))->done) << side;
    EXPECT_EQ(std::memcmp(Ball_GetTendencyBlock(Team(side)), &alone[side], sizeof alone[side]), 0) << side;
  }
}

TEST_F(TEAM_TENDENCY_BLOCK, NearestClusterQueriesSkipTheExcludedIdAndKeepTheLowerIndexOnATie) {
  BALL_TENDENCY_BLOCK b{};
  b.own_word = BALL_CLUSTER_FINISHED | 3 << 4;
  const int8_t centres[3][2] = {{0, 10}, {10, 10}, {-10, 10}};
  for (int32_t i = 0; i < 3; ++i) {
    b.own_clusters[i].centre_x = centres[i][0];
    b.own_clusters[i].centre_z = centres[i][1];
    b.own_clusters[i].label = static_cast<uint8_t>(i + 4);
  }
  struct Case {
    int8_t spot[2];
    int32_t excluded, index;
    float feet;
  } cases[] = {
      {{1, 10}, -1, 0, 1.0f}, {{1, 10}, 4, 1, 9.0f}, {{0, 10}, 4, 1, 10.0f},  // tie: 1 before 2
      {{-9, 10}, -1, 2, 1.0f},
  };
  for (const Case& c : cases) {
    float d = 0.0f;
    EXPECT_EQ(Ball_FindNearestSpotCluster(&b, c.spot, c.excluded, &d), c.index);
    EXPECT_NEAR(d, c.feet * 30.48f, 1e-3f);
  }
  BALL_TENDENCY_BLOCK none{};
  float d = 0.0f;
  EXPECT_EQ(Ball_FindNearestSpotCluster(&none, cases[0].spot, -1, &d), -1);
  EXPECT_TRUE(std::isinf(d));
}

// ------------------------------------------------------------ match frame
TEAM_HISTORY_RECORD*& MatchHistory() {
  static TEAM_HISTORY_RECORD* h = nullptr;
  return h;
}

class TENDENCY_BLOCK_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    Rules_SetHistoryServices(nullptr);
    Rules_ResetTeamHistories();
    for (int32_t side = 0; side < 2; ++side) Ball_RebuildTeamTendencies(Player_GetTeamGameRecord(side));
    MatchHistory() = nullptr;
    GAME_START_TEST::TearDown();
  }
};

// The home user's history is assigned at the game start, which rebuilds
// the block; the program's frame step then refines the offence's block one
// run a frame, and its players draw their spot values from it.
TEST_F(TENDENCY_BLOCK_MATCH, TheGameStartLinksTheAssignedHistoryAndTheFrameStepRefinesTheOffenceBlock) {
  auto h = NewHistory();
  FillTally(h.get(), 9);
  for (int32_t i = 0; i < 30; ++i) PutShot(h.get(), i, 0, static_cast<int8_t>(i - 15), static_cast<int8_t>(5 + i % 15));
  MatchHistory() = h.get();
  RULES_HISTORY_SERVICES s{};
  s.GameText_IsTeamHistoryKept = [](int32_t, int32_t side) { return side; };
  s.VelkoMenu_GetUserHistory = [](int32_t slot) { return slot == 0 ? MatchHistory() : nullptr; };
  s.GameMode_GetHomeUserSlot = [] { return 0; };
  Rules_SetHistoryServices(&s);
  TEAM_GAME_RECORD* offence = StartLivePossession(4);
  ASSERT_EQ(offence, Home());
  ASSERT_EQ(Rules_GetHistoryLink(Home())->kind, RULES_LINK_ASSIGNED);
  ASSERT_EQ(Rules_GetHistoryLink(Home())->record, h.get());
  const BALL_TENDENCY_BLOCK* block = Ball_GetTendencyBlock(Home());
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(Ball_GetClusterState(block->own_word), BALL_CLUSTER_FINISHED);
  EXPECT_GT(Ball_GetClusterCount(block->own_word), 0);
  EXPECT_EQ(Ball_GetClusterState(block->grid[0][0][0].word), BALL_CLUSTER_FINISHED);
  EXPECT_GT(Ball_GetClusterCount(block->grid[0][0][0].word), 0);
  // The defence has no history: its block stays zero.
  static const BALL_TENDENCY_BLOCK zero{};
  EXPECT_EQ(std::memcmp(Ball_GetTendencyBlock(Away()), &zero, sizeof zero), 0);
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p)) {
    int32_t index = -1;
    EXPECT_EQ(Ball_FindActorSpotCluster(p, &index, nullptr), 1);
    const float v0 = Ball_DrawSpotValue0(p), v1 = Ball_DrawSpotValue1(p);
    EXPECT_TRUE(v0 >= 1.0f && v0 <= 5.0f && v1 >= 0.0f && v1 <= 4.0f);
  }
  auto finished = [block] {
    int32_t n = 0;
    for (const auto& layer : block->grid)
      for (const auto& row : layer)
        for (const BALL_TENDENCY_CELL& c : row) n += Ball_GetClusterState(c.word) == BALL_CLUSTER_FINISHED;
    return n;
  };
  const int32_t before = finished();
  for (int32_t f = 0; f < 60; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_GT(finished(), before);
}

}  // namespace team_tendency_block_test
