#include "gameplay/courteval/contests/drill_setup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace drill_setup_test {
namespace {

int32_t g_resets = 0;
int32_t g_spot_steps = 0;

class DRILL_SETUP_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    CourtEval_InitDrillClock();
    g_resets = g_spot_steps = 0;
    COURTEVAL_DRILL_SETUP_SERVICES s{};
    s.GameType_StepDrillSpots = [] { ++g_spot_steps; };
    CourtEval_SetDrillSetupServices(&s);
  }
  void TearDown() override {
    CourtEval_SetDrillSetupServices(nullptr);
    CourtEval_EndDrill();
    CourtEval_ResetDrillValues();
    DRILL_OPTION_BLOCK* b = CourtEval_GetDrillBlock();
    const GameTimer clock = b->clock;
    *b = DRILL_OPTION_BLOCK{};
    b->clock = clock;
    MATCH_TEST::TearDown();
  }
};

TEST_F(DRILL_SETUP_TEST, DescriptorValuesByTeamChoice) {
  struct CASE {
    int32_t kind, invert, count0, count1, table0, table1, choice;
    int32_t a, b, side, x, c, result;
  };
  const CASE cases[] = {
      // Kind 4 plays five a side.
      {4, 0, 0, 0, 0, 0, 0, 5, 5, 0, 0, 0, 0},
      {4, 0, 0, 0, 0, 0, 1, 5, 5, 1, 0, 0, 0},
      {2, 1, 1, 2, 9, -3, 1, 1, 2, 0, 0, 6, 9},
      {2, 1, 1, 2, 9, -3, 0, 2, 1, 1, 6, 0, -3},
      {0, 2, 0, 1, 4, 3, 1, 0, 1, 1, 3, 4, 4},
  };
  for (const CASE& c : cases) {
    DRILL_DESCRIPTOR d{};
    d.kind = c.kind;
    d.invert = c.invert;
    d.counts[0] = c.count0;
    d.counts[1] = c.count1;
    d.table_counts[0] = c.table0;
    d.table_counts[1] = c.table1;
    EXPECT_EQ(CourtEval_ApplyDrillDescriptorValues(&d, c.choice), c.result) << c.kind << " " << c.choice;
    EXPECT_EQ(GameMode_GetHomeVacantPlaces(), c.a);
    EXPECT_EQ(GameMode_GetAwayVacantPlaces(), c.b);
    const COURTEVAL_DRILL_VALUES* v = CourtEval_GetDrillValues();
    EXPECT_EQ(v->side_flag, c.side);
    EXPECT_EQ(v->word_x, c.x);
    EXPECT_EQ(v->word_c, c.c);
  }
  DRILL_DESCRIPTOR bad{};
  bad.kind = 5;
  GameMode_SetHomeVacantPlaces(7);
  EXPECT_EQ(CourtEval_ApplyDrillDescriptorValues(&bad, 0), 0);
  EXPECT_EQ(CourtEval_ApplyDrillDescriptorValues(nullptr, 0), 0);
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 7);
}

// In a started drill of the match: the three random spots lie in front of
// the attacked basket at their radii, whichever way the offence attacks.
TEST_F(DRILL_SETUP_TEST, RandomSpotsLieOnTheAttackedHalf) {
  ASSERT_EQ(CourtEval_StartDrill(9, 0), 1);
  CourtEval_SetDrillMatchupResetHook([] { ++g_resets; });
  Rules_GetState()->offence = Home();
  for (int32_t direction : {1, -1}) {
    Home()->court_side->attack_direction = direction;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      Util_GetGameRandomGenerator().Seed(seed);
      CourtEval_PlaceRandomDrillSpots();
      for (int32_t i = 0; i < COURTEVAL_RANDOM_DRILL_SPOTS; ++i) {
        float s[4];
        CourtEval_GetDrillSpot(s, i);
        const float d = static_cast<float>(direction);
        EXPECT_LE(s[2] * d, 1274.445f + 0.01f) << seed << " " << i;
        EXPECT_GE(s[2] * d, 1274.445f - COURTEVAL_RANDOM_SPOT_RADII[i] - 0.01f);
        EXPECT_NEAR(std::hypot(s[0], s[2] - d * 1274.445f), COURTEVAL_RANDOM_SPOT_RADII[i], 0.05f);
        EXPECT_LE(std::fabs(s[0]), 762.0f + 0.01f);
      }
    }
  }
  EXPECT_EQ(g_resets, 80);
  EXPECT_EQ(g_spot_steps, 80);
  // Outside drill mode the matchups are left and no hook runs.
  CourtEval_EndDrill();
  CourtEval_ResetDrillMatchups();
  EXPECT_EQ(g_resets, 80);
}

TEST_F(DRILL_SETUP_TEST, FormationOfADescriptorWithoutRowsGivesNone) {
  ASSERT_EQ(CourtEval_StartDrill(1, 0), 1);
  float points[COURTEVAL_FORMATION_SPOTS][4];
  int32_t headings[COURTEVAL_FORMATION_SPOTS];
  EXPECT_EQ(CourtEval_PickDrillFormation(Home(), points, headings), 0);
  EXPECT_EQ(CourtEval_PickDrillFormation(nullptr, points, headings), 0);
}

}  // namespace
}  // namespace drill_setup_test
