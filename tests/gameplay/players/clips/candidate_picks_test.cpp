/*
 * Runs the four searches that pick a multi-actor animation from a table of candidates, two by
 * weighted random draw and two by lowest score. The fixture replaces the answers the searches ask
 * for (situation masks, scores, placement and blocking) with lambdas that read one WORLD, so a
 * test sets the outcome by changing its values. Random choices are checked against a copy of the
 * game's generator taken just before the search: the copy replays the expected draws, and equal
 * next values afterwards prove that the search drew exactly as many.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/pairs/multi_anim_checks.h"
#include "gameplay/behavior/stack/situation_masks.h"
#include "gameplay/players/clips/candidate_picks.h"
#include "gameplay/teamai/states/candidate_placement.h"

namespace candidate_picks_test {

// The largest finite float. The searches return it when nothing was picked, and a candidate scored
// with it counts as unusable.
constexpr float kMax = 3.4028235e38f;

// The world the searches ask: scores and costs by candidate index, blocked
// and in-use answers, and a count of the placement tries.
struct WORLD {
  const MULTI_ANIM_CANDIDATE* table = nullptr;
  std::vector<float> scores;  // per candidate; also the placement cost
  std::vector<int32_t> blocked;
  MULTI_ANIM_SITUATION_MASKS masks{};
  int32_t tries = 0;
  // Valid only while the match points into the current table, since the index is a pointer
  // difference.
  int32_t index(const MULTI_ANIM_MATCH* m) const { return static_cast<int32_t>(m->candidate - table); }
};
// The lambdas below capture nothing, so they reach the running test's data through this pointer.
WORLD* world = nullptr;

class CANDIDATE_PICKS : public ::testing::Test {
 protected:
  void SetUp() override {
    world = &w_;
    TeamAI_SetSituationMasksSource([](GAME_ACTOR*, int32_t) { return world->masks; });
    TEAMAI_CANDIDATE_PLACEMENT p{};
    p.score_candidate = [](int32_t, GAME_ACTOR*, int32_t, MULTI_ANIM_MATCH* m) {
      return world->scores[world->index(m)];
    };
    // Accepts every placement and counts the call, so tries tells how many animations a search
    // went as far as placing.
    p.can_participants_take = [](MULTI_ANIM_MATCH*, GAME_ACTOR*) {
      ++world->tries;
      return 1;
    };
    p.align_participants = [](MULTI_ANIM_MATCH*) { return 1; };
    p.align_participants_facing = [](MULTI_ANIM_MATCH*) { return 1; };
    p.placement_cost = [](MULTI_ANIM_MATCH* m, float, float) { return world->scores[world->index(m)]; };
    TeamAI_SetCandidatePlacement(&p);
    MULTIANIM_ANIM_CHECKS c{};
    c.is_blocked_by_participants = [](const MULTI_ANIM_MATCH* m) { return world->blocked[world->index(m)]; };
    MultiAnim_SetAnimChecks(&c);
    // A fixed seed for each test makes its random runs repeatable, whichever tests ran before.
    Util_GetGameRandomGenerator().Seed(1234);
  }
  void TearDown() override {
    // The answers are removed before world is cleared, because they read through it.
    TeamAI_SetSituationMasksSource(nullptr);
    TeamAI_SetCandidatePlacement(nullptr);
    MultiAnim_SetAnimChecks(nullptr);
    world = nullptr;
  }
  // Candidates of those weights, each with roles {2, 3} and both animations.
  void Table(const std::vector<float>& weights) {
    table_.assign(weights.size(), MULTI_ANIM_CANDIDATE{});
    for (size_t i = 0; i < weights.size(); ++i) {
      MULTI_ANIM_CANDIDATE& c = table_[i];
      c.weight = weights[i];
      c.participants[0].role = MULTI_ANIM_ROLE_SEARCHER;
      c.participants[1].role = MULTI_ANIM_ROLE_SECOND;
      c.animations[0].animation = Clip(0);
      c.animations[1].animation = Clip(1);
    }
    // Filling the table can move its storage, so the base pointer is taken anew each time. Scores
    // and blocked answers go back to their defaults here, so a test sets its own after calling
    // Table; masks and tries are kept.
    w_.table = table_.data();
    w_.scores.assign(weights.size(), 5.0f);
    w_.blocked.assign(weights.size(), 0);
  }
  // Clips are only compared, never read: two words of window memory.
  ANIM_CLIP* Clip(int32_t which) {
    // Allocated once, at the first call. NoPickAllocates calls Table before it reads the heap's
    // counts, so this block never shows up as a difference.
    static uint32_t* clips = static_cast<uint32_t*>(Main_GetMainHeap()->Alloc(8, 4, 0, 0, 0));
    return reinterpret_cast<ANIM_CLIP*>(clips + which);
  }
  int32_t Count() const { return static_cast<int32_t>(table_.size()); }
  // The four searches over the table with two participants.
  float Run(int32_t pick, MULTI_ANIM_MATCH* out, int32_t participants = 2) {
    // 0 and 1 are the weighted searches, 2 and 3 the best-score ones; 1 and 3 also take the actors
    // for the roles. With 0 participants the weighted search draws the count itself.
    switch (pick) {
      case 0: return MultiAnim_PickWeighted(&a_, table_.data(), Count(), out, participants);
      case 1: return MultiAnim_PickWeightedWithRoles(&a_, &b_, &c_, &d_, table_.data(), Count(), out, participants);
      case 2: return MultiAnim_PickBest(&a_, 1, table_.data(), Count(), out, participants);
      default: return MultiAnim_PickBestWithRoles(&a_, &b_, &c_, &d_, 1, table_.data(), Count(), out, participants);
    }
  }
  WORLD w_;
  std::vector<MULTI_ANIM_CANDIDATE> table_;
  GAME_ACTOR a_{}, b_{}, c_{}, d_{};
};

TEST_F(CANDIDATE_PICKS, NonePassingReturnsTheMaximumAndLeavesTheMatch) {
  Table({1.0f, 2.0f});
  w_.masks = {1u, 0u, 1u, 0u};  // flag bit 0 asked of every candidate
  for (int32_t participants : {0, 2})
    for (int32_t pick = 0; pick < 4; ++pick) {
      MULTI_ANIM_MATCH out;
      // A pattern rather than zeros, so that even a write of zero into the match would be noticed.
      std::memset(&out, 0x5A, sizeof out);
      const MULTI_ANIM_MATCH before = out;
      // A copy, so drawing from it does not advance the game's generator. Equal next values mean
      // that both are at the same place in the sequence.
      RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
      EXPECT_EQ(Run(pick, &out, participants), kMax) << pick;
      EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0) << pick;
      EXPECT_EQ(Util_GetGameRandomGenerator().Next(), model.Next()) << "nothing drawn";
    }
  // Unusable candidates are no better.
  w_.masks = {};
  w_.scores = {kMax, kMax};
  for (int32_t pick = 0; pick < 4; ++pick) {
    MULTI_ANIM_MATCH out{};
    EXPECT_EQ(Run(pick, &out), kMax) << pick;
    EXPECT_EQ(out.candidate, nullptr) << pick;
  }
  // Without a table, or a role search without its first two actors.
  MULTI_ANIM_MATCH out{};
  EXPECT_EQ(MultiAnim_PickWeighted(&a_, nullptr, 2, &out, 2), kMax);
  // The role search fails without its second actor here and without its first in the next call.
  EXPECT_EQ(MultiAnim_PickWeightedWithRoles(&a_, nullptr, &c_, &d_, table_.data(), Count(), &out, 2), kMax);
  EXPECT_EQ(MultiAnim_PickBestWithRoles(nullptr, &b_, &c_, &d_, 0, table_.data(), Count(), &out, 2), kMax);
}

TEST_F(CANDIDATE_PICKS, WeightedPicksTakeALonePositiveWeightAndNeverWeightZero) {
  // A candidate is taken when a draw below 1 is less than weight / running sum. {0, 2} gives 0 /
  // 0, a NaN that compares false, then 2 / 2 = 1, which always wins. {2, 0} gives 1, then 0 / 2 =
  // 0, which never does.
  const struct {
    std::vector<float> weights;
    int32_t chosen;
  } cases[] = {{{0.3f}, 0}, {{0.0f}, -1}, {{0.0f, 2.0f}, 1}, {{2.0f, 0.0f}, 0}, {{0.0f, 0.0f}, -1}};
  for (const auto& c : cases)
    for (int32_t pick : {0, 1})
      for (int32_t run = 0; run < 200; ++run) {
        // The generator runs on from one run to the next, so the 200 runs see different draws.
        Table(c.weights);
        MULTI_ANIM_MATCH out{};
        const float score = Run(pick, &out);
        if (c.chosen < 0) {
          ASSERT_EQ(score, kMax) << pick;
          ASSERT_EQ(out.candidate, nullptr);
          continue;
        }
        ASSERT_EQ(out.candidate, &table_[c.chosen]) << pick << " " << run;
        ASSERT_EQ(score, 5.0f);
      }
}

// The weighted pick draws once per usable candidate, after the count draw
// over the passing ones; the last candidate drawn below weight / sum wins.
TEST_F(CANDIDATE_PICKS, WeightedDrawsFollowTheTableOrder) {
  Table({1.0f, 3.0f, 0.5f, 2.0f});
  table_[1].participants[2].role = MULTI_ANIM_ROLE_THIRD;  // three entries
  table_[3].participants[1].role = 0;    // one entry
  w_.blocked[2] = 1;
  for (int32_t run = 0; run < 50; ++run) {
    RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
    auto draw = [&model] { return Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next())); };
    // Entries with a role: two from Table, three where the third role was added, one where the
    // second was cleared.
    const int32_t entries[4] = {2, 3, 2, 1};
    int32_t participants = 0;
    float sum = 0.0f;
    // The count draw takes in the blocked candidate too: the running sums 1, 4, 4.5 and 6.5 give
    // the limits 1, 0.75, 0.11 and 0.31.
    for (int32_t i = 0; i < 4; ++i) {
      sum += table_[i].weight;
      if (draw() < table_[i].weight / sum) participants = entries[i];
    }
    int32_t kept = -1;
    sum = 0.0f;
    // Without the blocked candidate the sums are 1, 4 and 6, the limits 1, 0.75 and 1/3. The last
    // one to win stays, so the chances come to 1/6, 3/6 and 2/6, in proportion to the weights.
    for (int32_t i = 0; i < 4; ++i) {
      if (w_.blocked[i]) continue;
      sum += table_[i].weight;
      if (draw() < table_[i].weight / sum) kept = i;
    }
    MULTI_ANIM_MATCH out{};
    Run(0, &out, 0);
    ASSERT_EQ(out.candidate, &table_[kept]) << run;
    // The count comes from the first round of draws, so it need not be the picked candidate's own
    // number of entries.
    ASSERT_EQ(out.list.count, participants) << run;
    ASSERT_EQ(Util_GetGameRandomGenerator().Next(), model.Next()) << "as many draws";
  }
}

TEST_F(CANDIDATE_PICKS, BestPicksTakeTheLowestUnblockedScoreEarliestOnTies) {
  Table({1.0f, 1.0f, 1.0f, 1.0f});
  // Index 3 has the lowest score but is blocked; 1 and 2 tie at 2.0, and the earlier one is kept.
  w_.scores = {4.0f, 2.0f, 2.0f, 1.0f};
  w_.blocked = {0, 0, 0, 1};
  for (int32_t pick : {2, 3}) {
    MULTI_ANIM_MATCH out{};
    EXPECT_EQ(Run(pick, &out), 2.0f);
    EXPECT_EQ(out.candidate, &table_[1]) << pick;
  }
}

TEST_F(CANDIDATE_PICKS, BestPickWithRolesTriesAWeightOfAQuarterAQuarterOfTheTime) {
  Table({0.25f});
  constexpr int32_t kRuns = 20000;
  int32_t tried = 0;
  for (int32_t run = 0; run < kRuns; ++run) {
    RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
    const bool expected = Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next())) < 0.25f;
    w_.tries = 0;
    MULTI_ANIM_MATCH out{};
    Run(3, &out);
    ASSERT_EQ(w_.tries > 0, expected) << run;
    ASSERT_EQ(Util_GetGameRandomGenerator().Next(), model.Next()) << "one draw";
    if (w_.tries) ++tried;
  }
  // The spread of the share over 20000 runs is about 0.003, so 0.015 leaves nearly five times
  // that.
  EXPECT_NEAR(static_cast<double>(tried) / kRuns, 0.25, 0.015);
  // A weight of 1.0 or more is always tried, without a draw.
  for (float weight : {1.0f, 3.0f}) {
    Table({weight});
    RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
    w_.tries = 0;
    MULTI_ANIM_MATCH out{};
    Run(3, &out);
    EXPECT_EQ(w_.tries, 2) << "both animations";
    EXPECT_EQ(Util_GetGameRandomGenerator().Next(), model.Next());
  }
}

TEST_F(CANDIDATE_PICKS, RoleSearchesBindEveryAskedEntryAndTryBothAnimations) {
  Table({1.0f});
  MULTI_ANIM_CANDIDATE& c = table_[0];
  // The roles are out of order on purpose: entry 0 has to get d_ and entry 1 a_, whatever their
  // positions.
  c.participants[0].role = MULTI_ANIM_ROLE_FOURTH;
  c.participants[1].role = MULTI_ANIM_ROLE_SEARCHER;
  c.participants[2].role = 0;  // surplus entries get the searching actor
  c.start_time = -0.5f;
  c.animations[0].animation = nullptr;  // only the second one is there
  for (int32_t pick : {1, 3}) {
    MULTI_ANIM_MATCH out{};
    w_.tries = 0;
    EXPECT_EQ(Run(pick, &out, 4), 5.0f);
    // The missing first animation is passed over without a placement try.
    EXPECT_EQ(w_.tries, 1) << pick;
    EXPECT_EQ(out.candidate, &c);
    EXPECT_EQ(out.list.count, 4);
    EXPECT_EQ(out.list.actors[0], &d_);
    EXPECT_EQ(out.list.actors[1], &a_);
    EXPECT_EQ(out.list.actors[2], &a_);
    EXPECT_EQ(out.list.actors[3], &a_);
    // Entries 1 to 3 all hold the searching actor, and lead is the last of them.
    EXPECT_EQ(out.lead, 3);
    // Set because the match uses the second animation.
    EXPECT_EQ(out.mirrored, 1);
    EXPECT_EQ(reinterpret_cast<const ANIM_CLIP*>(out.list.resource), Clip(1));
    // The candidate's start time of -0.5 is raised to 0.
    EXPECT_EQ(out.list.start_time, 0.0f);
    EXPECT_EQ(out.list.rate, 1.0f);
  }
  // By name with hash 0: no animation at all.
  c.flags_a = MULTI_ANIM_BY_NAME;
  c.animations[1].name_hash = 0;
  MULTI_ANIM_MATCH out{};
  EXPECT_EQ(Run(1, &out), kMax);
  EXPECT_EQ(out.candidate, nullptr);
}

TEST_F(CANDIDATE_PICKS, NoPickAllocates) {
  Table({1.0f, 0.5f, 0.25f, 2.0f});
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  const uint32_t count = heap->GetAllocatedCount();
  const uint32_t bytes = heap->GetAllocatedBytes();
  MULTI_ANIM_MATCH out{};
  for (int32_t run = 0; run < 100; ++run)
    for (int32_t pick = 0; pick < 4; ++pick) Run(pick, &out, run % 2 ? 0 : 2);
  // The count alone would miss a block swapped for one of another size, so the bytes are compared
  // as well.
  EXPECT_EQ(heap->GetAllocatedCount(), count);
  EXPECT_EQ(heap->GetAllocatedBytes(), bytes);
}

// A plain TEST, so the fixture's SetUp does not run and no answers are installed. Both role actors
// are given, so the maximum here does not come from a missing actor.
TEST(CANDIDATE_PICKS_WORLD, WithoutTheTeamAIsAnswersNothingIsPicked) {
  std::vector<MULTI_ANIM_CANDIDATE> table(2);
  table[0].weight = table[1].weight = 1.0f;
  GAME_ACTOR a{}, b{};
  MULTI_ANIM_MATCH out{};
  EXPECT_EQ(MultiAnim_PickWeighted(&a, table.data(), 2, &out, 1), kMax);
  EXPECT_EQ(MultiAnim_PickBestWithRoles(&a, &b, nullptr, nullptr, 0, table.data(), 2, &out, 1), kMax);
  EXPECT_EQ(out.candidate, nullptr);
}

}  // namespace candidate_picks_test
