/*
 * Checks the reach rating mixes by planting known ratings in an actor's cache and comparing the
 * results with weighted sums written out by hand. The ratings go straight into the game state,
 * while height and weight come from the player's row through the game's own scaling calls, so the
 * expected sums follow whichever player fills the slot. The single ratings are checked first, and
 * the matchup differences are then built on them.
 */
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/multianim/services/option_checks.h"
#include "gameplay/players/order/game_state.h"
#include "league/game_mode/season/match_situation.h"
#include "league/records/player_data.h"
#include "tests/support/match_fixture.h"

namespace reach_rating_test {

class ReachRating : public match_fixture::MATCH_TEST {
 protected:
  void TearDown() override {
    GameTimer_DetachRoot();
    match_fixture::MATCH_TEST::TearDown();
  }
  static void Rate(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
};

// Ratings 15..19 = 50..90 by tens, 27 = 40, 41 = 30; every variant's mix
// in both forms against its row of weights.
TEST_F(ReachRating, TheEightVariantsInBothForms) {
  StartStepped();
  GAME_ACTOR* a = Slot(Home(), 3);
  GAME_ACTOR* d = Slot(Away(), 3);
  ASSERT_TRUE(a && d && Actor_GetPlayerRow(a));
  for (int32_t i = 15; i <= 19; ++i) Rate(a, i, 50 + 10 * (i - 15));
  Rate(a, 27, 40);
  Rate(a, 41, 30);
  const float h = static_cast<float>(GameMode_HeightToRating(Actor_GetPlayerRow(a)->height_cm));
  const float w = static_cast<float>(GameMode_ScaleTo99(Actor_GetPlayerRow(a)->weight_lb));
  const float r15 = 50, r16 = 60, r17 = 70, r18 = 80, r19 = 90, r27 = 40, r41 = 30;
  // The weights of a row add up to 1 in both forms, so a mix stays on the scale of its ratings. In
  // variant 0 only the last term differs between the forms: 0.35 * 50 = 17.5 on offence and 0.35 *
  // 90 = 31.5 on defence.
  struct CASE {
    int32_t variant;
    float offensive, defensive;
  } cases[] = {
      {0, 0.3f * h + 0.15f * w + 0.1f * r41 + 0.1f * r27 + 0.35f * r15,
       0.3f * h + 0.15f * w + 0.1f * r41 + 0.1f * r27 + 0.35f * r19},
      {1, 0.15f * h + 0.15f * w + 0.4f * r41 + 0.3f * r15, 0.15f * h + 0.15f * w + 0.4f * r41 + 0.3f * r19},
      {2, 0.05f * (h + w + r41) + 0.45f * r27 + 0.4f * r15, 0.05f * (h + w + r41) + 0.45f * r27 + 0.4f * r19},
      {3, r17, 0.6f * r19 + 0.3f * r27 + 0.1f * r41},
      {4, r16, 0.5f * r19 + 0.35f * r27 + 0.15f * r41},
      {5, 0.25f * r41 + 0.5f * w + 0.25f * h, 0.25f * (r41 + w + h + r19)},
      {6, r27, 0.7f * r19 + 0.3f * r27},
      {7, r18, 0.6f * r19 + 0.3f * r27 + 0.1f * r41},
  };
  for (const CASE& c : cases) {
    EXPECT_NEAR(MultiAnim_GetReachRating(a, c.variant, 1), c.offensive, 1e-3f) << c.variant;
    EXPECT_NEAR(MultiAnim_GetReachRating(a, c.variant, 0), c.defensive, 1e-3f) << c.variant;
  }
  // Variant 8 is one past the last row and must give exactly zero.
  EXPECT_EQ(MultiAnim_GetReachRating(a, 8, 1), 0.0f);
  // The difference takes the attacker's offensive and the defender's
  // defensive form; the post edge is variant 0's.
  EXPECT_NEAR(MultiAnim_GetReachDifference(a, d, 3), r17 - MultiAnim_GetReachRating(d, 3, 0), 1e-3f);
  EXPECT_FLOAT_EQ(MultiAnim_GetPostMatchupEdge(a, d, 0), MultiAnim_GetReachDifference(a, d, 0));
}

}  // namespace reach_rating_test
