#include <gtest/gtest.h>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/situation_tallies.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "tests/support/court_turn.h"
#include "tests/support/match_fixture.h"

namespace situation_tallies_test {

using match_fixture::MATCH_TEST;

// The home holder at (0, 600) in live play; the away side far off.
class SITUATION_TALLIES_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    StageHomePass();
    Rules_ResetTeamHistories();
    Ball_ResetSituationTallies();
    holder = Slot(Home(), 1);
    defender = Slot(Away(), 1);
    Place(holder, 0.0f, 600.0f);
  }
  void TearDown() override {
    Rules_ResetTeamHistories();
    Ball_ResetSituationTallies();
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* holder = nullptr;
  GAME_ACTOR* defender = nullptr;
};

TEST_F(SITUATION_TALLIES_TEST, OpponentsAheadFallIntoBandsAndSectors) {
  struct {
    float dx, dz;
    int32_t found, band, sector;
    uint32_t mask;
  } cases[] = {
      {0.0f, 100.0f, 1, 0, 1, 1u << 2},     // straight ahead, near
      {0.0f, 300.0f, 1, 1, 1, 1u << 3},     // one band on
      {0.0f, 600.0f, 1, 2, 1, 0u},          // band 2: found, no pressure bit
      {0.0f, 740.0f, 0, 0, 0, 0u},          // beyond band 2
      {-100.0f, 100.0f, 1, 0, 0, 1u << 0},  // 45 degrees to -x
      {100.0f, 100.0f, 1, 0, 2, 1u << 4},   // 45 degrees to +x
      {0.0f, -100.0f, 0, 0, 0, 0u},         // behind
  };
  for (const auto& c : cases) {
    Place(defender, c.dx, 600.0f + c.dz);
    int32_t band = -1, sector = -1;
    EXPECT_EQ(Ball_FindDefenderInFront(holder, defender, &band, &sector), c.found) << c.dx << ", " << c.dz;
    if (c.found) {
      EXPECT_EQ(band, c.band);
      EXPECT_EQ(sector, c.sector);
    }
    uint32_t mask = 99;
    EXPECT_EQ(Ball_GetPressureBits(holder, &mask), c.mask ? 1 : 0);
    EXPECT_EQ(mask, c.mask);
  }
}

TEST_F(SITUATION_TALLIES_TEST, TheNearestOpponentTowardTheBasketIsFound) {
  Place(defender, 0.0f, 800.0f);
  Place(Slot(Away(), 2), 0.0f, 700.0f);
  Place(Slot(Away(), 3), 0.0f, 500.0f);  // nearer, but behind him
  EXPECT_EQ(Ball_FindNearestInFrontOfBasket(holder), Slot(Away(), 2));
  // Nobody stands a screen near him.
  EXPECT_EQ(Ball_FindNearestSpotMover(holder), nullptr);
}

TEST_F(SITUATION_TALLIES_TEST, ARunningMeanHalvesItsCountWithItsCompanionAt254) {
  Rules_GetTeamTendencies(Home())->mode = BALL_TALLY_MODE;
  for (int32_t k = 0; k < 254; ++k) Ball_TallyPercentMean(holder, 0.5f, 0);
  EXPECT_EQ(Ball_GetPercentMean(Home(), 0, 0), 50);
  Ball_TallyPercentMean(holder, 2.0f, 0);  // clamped to 100
  EXPECT_EQ(Ball_GetPercentMean(Home(), 0, 0), 50);  // (254 x 50 + 100) / 255
  // Outside the tallying mode nothing enters.
  Rules_GetTeamTendencies(Home())->mode = BALL_SET_OFFENCE_MODE;
  Ball_TallyPercentMean(holder, 1.0f, 0);
  EXPECT_EQ(Ball_GetPercentMean(Home(), 0, 0), 50);
}

// The distance mean takes the rating it has just computed (it used to
// enter a constant 0.5).
TEST_F(SITUATION_TALLIES_TEST, TheDistanceMeanEntersTheInterpolatedRating) {
  Rules_GetTeamTendencies(Home())->mode = BALL_TALLY_MODE;
  const float v = TeamAI_InterpolateRating(holder, 0, Player_GetDistanceToAttackBasket(holder));
  Ball_TallyDistanceMean(holder);
  EXPECT_FLOAT_EQ(Ball_GetDistanceMean(Home(), 0), v);
  Place(holder, 0.0f, 1100.0f);
  const float w = TeamAI_InterpolateRating(holder, 0, Player_GetDistanceToAttackBasket(holder));
  Ball_TallyDistanceMean(holder);
  EXPECT_FLOAT_EQ(Ball_GetDistanceMean(Home(), 0), (v + w) / 2.0f);
}

TEST_F(SITUATION_TALLIES_TEST, ABandCellTriggersOnlyWithAttemptsAndWithinReach) {
  Rules_GetTeamTendencies(Away())->mode = BALL_SET_OFFENCE_MODE;
  defender->assignment = holder;
  Place(defender, 0.0f, 600.0f + 300.0f);
  BALL_BAND_CELL* cell = Ball_GetBandCell(defender, holder);
  ASSERT_NE(cell, nullptr);
  cell->weight = 5.0f;
  GAME_ACTOR* d = nullptr;
  GAME_ACTOR* h = nullptr;
  EXPECT_EQ(Ball_FindTallyDefender(Away(), &d, &h), 0);  // no attempts: ratio 0
  Ball_CountBandAttempt(defender, holder, 1);
  EXPECT_EQ(Ball_FindTallyDefender(Away(), &d, &h), 1);
  EXPECT_EQ(d, defender);
  EXPECT_EQ(h, holder);
  Place(defender, 0.0f, 600.0f + BALL_TALLY_REACH);
  EXPECT_EQ(Ball_FindTallyDefender(Away(), &d, &h), 0);
  Place(defender, 0.0f, 600.0f + 300.0f);
  Ball_ClearTallyDefenderWeight(defender, holder);
  EXPECT_EQ(Ball_FindTallyDefender(Away(), &d, &h), 0);
  defender->assignment = nullptr;
}

}  // namespace situation_tallies_test
