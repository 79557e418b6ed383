#include "gameplay/courteval/contests/animation_sets.h"

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"

namespace animation_sets_test {
namespace {

uint32_t g_own[3] = {0, 0, 0};

COURTEVAL_ANIMATION_SET_TABLES Tables() {
  COURTEVAL_ANIMATION_SET_TABLES t{};
  for (int32_t i = 0; i < COURTEVAL_WEIGHTED_ENTRIES; ++i) t.weighted[i] = {0.0f, 0.0f, {0u, 0u}};
  t.weighted[5] = {2.0f, 0.75f, {0x5001u, 0x5002u}};
  for (int32_t r = 0; r < COURTEVAL_STYLE_ROWS; ++r) {
    t.style_rows[r][0] = 0x100u + static_cast<uint32_t>(r);
    t.style_rows[r][1] = 0x200u + static_cast<uint32_t>(r);
  }
  t.defaults[0] = 0x301u;
  t.defaults[1] = 0x302u;
  t.own_set = [](const PLAYERDATA*, int32_t, uint32_t names[3]) {
    for (int32_t i = 0; i < 3; ++i) names[i] = g_own[i];
  };
  return t;
}

class ANIMATION_SET_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    g_own[0] = g_own[1] = g_own[2] = 0;
    const COURTEVAL_ANIMATION_SET_TABLES t = Tables();
    CourtEval_SetAnimationSetTables(&t);
    Util_GetGameRandomGenerator().Seed(17);
  }
  void TearDown() override {
    CourtEval_SetAnimationSetTables(nullptr);
    CourtEval_ResetAnimationSetCache();
  }
  static uint32_t Name(int32_t i) { return CourtEval_GetAnimationSetCache().refs[i].name_hash; }
};

TEST_F(ANIMATION_SET_TEST, WeightedPickSkipsWeightlessEntries) {
  const COURTEVAL_ANIMATION_SET_TABLES t = Tables();
  for (int32_t n = 0; n < 20; ++n) EXPECT_EQ(CourtEval_PickWeightedEntry(t.weighted, COURTEVAL_WEIGHTED_ENTRIES), 5);
  COURTEVAL_WEIGHTED_ENTRY none[2] = {};
  EXPECT_EQ(CourtEval_PickWeightedEntry(none, 2), 0);
  // Two equal weights: both are picked over many draws.
  COURTEVAL_WEIGHTED_ENTRY two[2] = {{1.0f, 0.0f, {}}, {1.0f, 0.0f, {}}};
  int32_t seen[2] = {0, 0};
  for (int32_t n = 0; n < 64; ++n) ++seen[CourtEval_PickWeightedEntry(two, 2)];
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

TEST_F(ANIMATION_SET_TEST, SetFromTheTablesOrThePlayersOwn) {
  PLAYERDATA p{};
  p.styles[0] = 13u << 4;  // style byte 13: row 3
  EXPECT_EQ(CourtEval_GetAnimationSetEntry0(&p), nullptr);  // chosen now; nothing loaded names them
  const int32_t hand = RosterRecord_GetHandedness(&p) ? 1 : 0;
  EXPECT_EQ(Name(0), hand ? 0x5002u : 0x5001u);
  EXPECT_EQ(Name(1), 0x103u);
  EXPECT_EQ(Name(2), 0x203u);
  EXPECT_EQ(Name(3), hand ? 0x302u : 0x301u);
  EXPECT_FLOAT_EQ(CourtEval_GetAnimationSetValue(&p), 0.75f);

  // The same record keeps its set; a new style byte chooses again, now
  // from the player's own set.
  g_own[0] = 0x900u;
  g_own[1] = 0x901u;
  g_own[2] = 0x902u;
  CourtEval_GetAnimationSetEntry1(&p);
  EXPECT_EQ(Name(0), hand ? 0x5002u : 0x5001u);
  p.styles[0] = 4u << 4;
  CourtEval_GetAnimationSetEntry3(&p);
  EXPECT_EQ(Name(0), 0x900u);
  EXPECT_EQ(Name(1), 0x901u);
  EXPECT_EQ(Name(2), 0x902u);
  EXPECT_FLOAT_EQ(CourtEval_GetAnimationSetValue(&p), 0.0f);
  EXPECT_EQ(CourtEval_GetAnimationSetCache().own_first, 1);
  EXPECT_EQ(CourtEval_GetAnimationSetCache().own_pair, 1);

  // Another record, and no tables installed: the default clip set's
  // free-throw set (nothing loaded resolves it here).
  PLAYERDATA q{};
  CourtEval_SetAnimationSetTables(nullptr);
  g_own[0] = 0;
  EXPECT_EQ(CourtEval_GetAnimationSetEntry2(&q), nullptr);
  EXPECT_EQ(Name(0), ANIM_CLIP_IDLE_SHIFT);
  for (int32_t i = 1; i < COURTEVAL_SET_REFERENCES; ++i) EXPECT_EQ(Name(i), ANIM_CLIP_SHOT_FREE_THROW) << i;
  EXPECT_EQ(CourtEval_GetAnimationSetEntry0(nullptr), nullptr);
}

}  // namespace
}  // namespace animation_sets_test
